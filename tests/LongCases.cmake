# Read by ctest after the discovered cases: the cases that take longest start first, so
# that a parallel run does not end with one of them running alone. Later runs of a
# build dir also schedule by the times ctest recorded.
foreach(name IN ITEMS
        MainWindowSoak.EditsSurviveAnotherClientAndMemoryStaysFlat
        ImportServerStopped.KeepsTheCommittedSongsAndExitsWithTheReason
        FailoverTest.AnImportEndsWithTheLossAndTheNextOneCompletesOnTheNewPrimary
        ImportKilled.KeepsEveryCommittedBatchAndAnIntactFile
        CaseServerStopped.ChangesNothingAndEndsWithStatusOne
        ProgramFolderFaults.TheMainWindowWorksOnAProgramFolderItCannotWrite
        GridExportTest.OnlyMoreThan5000RecordsAskFirstWithTheCountWrittenForTheUser
        SettingsSaveKilled.KeepsTheOldOrTheNewFile
        QxcliWatch.ASlowWriterGivesOneImportAfterTheLastPiece
        QxcliExport.EveryFormatOpensInASpreadsheetCellByCell
        MaintenanceCommandsTest.ARunOfAnotherClientKeepsTheLibraryFromTheseCommands)
    set_tests_properties(${name} PROPERTIES COST 1000)
endforeach()
# A minute of an idle window on each engine. Value-parameterized cases are named with
# their parameter as GoogleTest prints it.
# A lost commit that cannot be looked up is given up after 10 seconds, four times.
set_tests_properties(
    "Engines/CommitInDoubt.ARunThatCannotFindOutSaysItsCommitIsInDoubt/Remote  # GetParam() = 4-byte object <01-00 00-00>"
    PROPERTIES COST 1000)
foreach(engine IN ITEMS "Embedded  # GetParam() = 4-byte object <00-00 00-00>"
                        "Remote  # GetParam() = 4-byte object <01-00 00-00>")
    set_tests_properties("Engines/LiveChangesTest.AnIdleWindowOnlyWakesForThePoll/${engine}"
        PROPERTIES COST 1000)
endforeach()
