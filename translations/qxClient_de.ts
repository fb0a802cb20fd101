<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CartMaskEditor</name>
    <message>
        <source>Mask must be 4 characters long!</source>
        <translation>Die Maske muss 4 Zeichen lang sein!</translation>
    </message>
    <message>
        <source>The masks do not fit: a category holds at most 255 characters of masks, commas included. Delete a mask before adding another.</source>
        <translation>Die Masken passen nicht: Eine Kategorie fasst höchstens 255 Zeichen an Masken, Kommas eingeschlossen. Löschen Sie eine Maske, bevor Sie eine weitere hinzufügen.</translation>
    </message>
    <message>
        <source>No category table is open.</source>
        <translation>Keine Kategorietabelle ist geöffnet.</translation>
    </message>
</context>
<context>
    <name>CartMasksPage</name>
    <message>
        <source>Delete record?</source>
        <translation>Datensatz löschen?</translation>
    </message>
    <message>
        <source>Cart categories</source>
        <translation>Cart-Kategorien</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Meldungen</translation>
    </message>
    <message>
        <source> Categories / Cart Masks </source>
        <translation> Kategorien / Cart-Masken </translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>Cart category names</source>
        <translation>Namen der Cart-Kategorien</translation>
    </message>
    <message>
        <source>&amp;History...</source>
        <translation>&amp;Verlauf...</translation>
    </message>
    <message>
        <source>Category Masks</source>
        <translation>Masken der Kategorie</translation>
    </message>
    <message>
        <source>Cart mask for selected category - NOTE: masks are not required if using Vaduroz extended cart info.</source>
        <translation>Cart-Maske der gewählten Kategorie - HINWEIS: Mit den erweiterten Cart-Angaben von Vaduroz sind keine Masken nötig.</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>Hin&amp;zufügen</translation>
    </message>
    <message>
        <source>Add a cart mask to selected category</source>
        <translation>Der gewählten Kategorie eine Cart-Maske hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>Ä&amp;ndern</translation>
    </message>
    <message>
        <source>Edit selected cart mask</source>
        <translation>Gewählte Cart-Maske ändern</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Delete selected cart mask</source>
        <translation>Gewählte Cart-Maske löschen</translation>
    </message>
    <message>
        <source> Category Messages </source>
        <translation> Meldungen der Kategorie </translation>
    </message>
    <message>
        <source>Message Description</source>
        <translation>Beschreibung der Meldung</translation>
    </message>
    <message>
        <source>Message description - for identification purposes only</source>
        <translation>Beschreibung der Meldung - nur zur Kennzeichnung</translation>
    </message>
    <message>
        <source>Message Lines 1, 2, 3</source>
        <translation>Meldungszeilen 1, 2, 3</translation>
    </message>
    <message>
        <source>Line %1 of message</source>
        <translation>Zeile %1 der Meldung</translation>
    </message>
    <message>
        <source>&amp;Beg Date</source>
        <translation>Be&amp;ginndatum</translation>
    </message>
    <message>
        <source>Start date for message</source>
        <translation>Anfangsdatum der Meldung</translation>
    </message>
    <message>
        <source>E&amp;nd Date</source>
        <translation>&amp;Enddatum</translation>
    </message>
    <message>
        <source>End date for message</source>
        <translation>Enddatum der Meldung</translation>
    </message>
    <message>
        <source>Add Mask for </source>
        <translation>Maske hinzufügen für </translation>
    </message>
    <message>
        <source>Enter 4-character Mask: </source>
        <translation>4-stellige Maske eingeben: </translation>
    </message>
    <message>
        <source>You must select a mask before editing.</source>
        <translation>Wählen Sie zuerst eine Maske zum Ändern.</translation>
    </message>
    <message>
        <source>Change mask </source>
        <translation>Maske ändern: </translation>
    </message>
    <message>
        <source>Enter revised mask: </source>
        <translation>Geänderte Maske eingeben: </translation>
    </message>
    <message>
        <source>You must select a mask before attempting to delete!</source>
        <translation>Wählen Sie zuerst eine Maske zum Löschen!</translation>
    </message>
</context>
<context>
    <name>CartNumbersSeen</name>
    <message>
        <source>%1 is cut to %2, the cart number of line %3</source>
        <translation>%1 wird auf %2 gekürzt, die Cart-Nummer von Zeile %3</translation>
    </message>
    <message>
        <source>%1 is the cart number of line %2, cut from %3</source>
        <translation>%1 ist die Cart-Nummer von Zeile %2, gekürzt aus %3</translation>
    </message>
</context>
<context>
    <name>CccExportReader</name>
    <message>
        <source>Line %1 of %2 is longer than 1 MB; it is not a CCC export line.</source>
        <translation>Zeile %1 von %2 ist länger als 1 MB; sie ist keine Zeile eines CCC-Exports.</translation>
    </message>
</context>
<context>
    <name>DBGrid</name>
    <message>
        <source>Delete record?</source>
        <translation>Datensatz löschen?</translation>
    </message>
</context>
<context>
    <name>DBNavigator</name>
    <message>
        <source>First record</source>
        <translation>Erster Datensatz</translation>
    </message>
    <message>
        <source>Prior record</source>
        <translation>Vorheriger Datensatz</translation>
    </message>
    <message>
        <source>Next record</source>
        <translation>Nächster Datensatz</translation>
    </message>
    <message>
        <source>Last record</source>
        <translation>Letzter Datensatz</translation>
    </message>
    <message>
        <source>Insert record</source>
        <translation>Datensatz einfügen</translation>
    </message>
    <message>
        <source>Delete record</source>
        <translation>Datensatz löschen</translation>
    </message>
    <message>
        <source>Edit record</source>
        <translation>Datensatz bearbeiten</translation>
    </message>
    <message>
        <source>Post edit</source>
        <translation>Änderung speichern</translation>
    </message>
    <message>
        <source>Cancel edit</source>
        <translation>Änderung verwerfen</translation>
    </message>
    <message>
        <source>Refresh data</source>
        <translation>Daten auffrischen</translation>
    </message>
    <message>
        <source>Prior page</source>
        <translation>Vorherige Seite</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <source>Save bookmark</source>
        <translation>Lesezeichen setzen</translation>
    </message>
    <message>
        <source>Go to bookmark</source>
        <translation>Zum Lesezeichen</translation>
    </message>
    <message>
        <source>Another user has changed this record since you read it.<byte value="xd"/>
Discard your changes and reload it?</source>
        <translation>Ein anderer Benutzer hat diesen Datensatz geändert, seit Sie ihn gelesen haben.<byte value="xd"/>
Ihre Änderungen verwerfen und ihn neu laden?</translation>
    </message>
    <message>
        <source>Another user has deleted this record since you read it.<byte value="xd"/>
Discard your changes?</source>
        <translation>Ein anderer Benutzer hat diesen Datensatz gelöscht, seit Sie ihn gelesen haben.<byte value="xd"/>
Ihre Änderungen verwerfen?</translation>
    </message>
</context>
<context>
    <name>DBRecordCountLabel</name>
    <message>
        <source>Disabled</source>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <source>%1 Records</source>
        <translation>%1 Datensätze</translation>
    </message>
</context>
<context>
    <name>DbClient</name>
    <message>
        <source>The client is not connected.</source>
        <translation>Der Client ist nicht verbunden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be a database name.</source>
        <translation>&quot;%1&quot; kann kein Datenbankname sein.</translation>
    </message>
    <message>
        <source>Cannot create the folder %1.</source>
        <translation>Der Ordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The server at %1 is &quot;%2&quot;, not &quot;%3&quot;.</source>
        <translation>Der Server unter %1 ist &quot;%2&quot;, nicht &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>Cannot create database %1: %2</source>
        <translation>Die Datenbank %1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>The server has no database %1.</source>
        <translation>Der Server hat keine Datenbank %1.</translation>
    </message>
</context>
<context>
    <name>DbConnection</name>
    <message>
        <source>The library is read-only: the server takes no changes (a standby, or a database set read-only).</source>
        <translation>Die Bibliothek ist schreibgeschützt: Der Server nimmt keine Änderungen an (ein Standby-Server oder eine schreibgeschützte Datenbank).</translation>
    </message>
    <message>
        <source>You may not change the library: ask the music director.</source>
        <translation>Sie dürfen die Bibliothek nicht ändern: Fragen Sie den Musikchef.</translation>
    </message>
    <message>
        <source>You may not change the library: ask the music director (the server says: %1).</source>
        <translation>Sie dürfen die Bibliothek nicht ändern: Fragen Sie den Musikchef (der Server meldet: %1).</translation>
    </message>
    <message>
        <source>The connection to the database server was lost.</source>
        <translation>Die Verbindung zum Datenbankserver ist verloren gegangen.</translation>
    </message>
    <message>
        <source>The database file %1 does not exist.</source>
        <translation>Die Datenbankdatei %1 existiert nicht.</translation>
    </message>
    <message>
        <source>Cannot open the database file %1: %2</source>
        <translation>Die Datenbankdatei %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Cannot connect to database %1 on %2: %3</source>
        <translation>Keine Verbindung zur Datenbank %1 auf %2: %3</translation>
    </message>
</context>
<context>
    <name>DbDatabase</name>
    <message>
        <source>The database %1 could not be brought up to date: %2</source>
        <translation>Die Datenbank %1 konnte nicht auf den neuesten Stand gebracht werden: %2</translation>
    </message>
</context>
<context>
    <name>DbHistory</name>
    <message>
        <source>This change has no earlier values to go back to.</source>
        <translation>Diese Änderung hat keine früheren Werte, zu denen zurückgekehrt werden kann.</translation>
    </message>
</context>
<context>
    <name>DbRoles</name>
    <message>
        <source>Signed in as %1: read only</source>
        <translation>Angemeldet als %1: nur Lesen</translation>
    </message>
    <message>
        <source>Signed in as %1: editor: import and maintenance are off</source>
        <translation>Angemeldet als %1: Bearbeiter: Import und Wartung sind aus</translation>
    </message>
</context>
<context>
    <name>DbRunLock</name>
    <message>
        <source>The database %1 is not open.</source>
        <translation>Die Datenbank %1 ist nicht geöffnet.</translation>
    </message>
    <message>
        <source>The library is busy: another run is changing it. Nothing was changed; try again when that run has ended.</source>
        <translation>Die Bibliothek ist belegt: Ein anderer Lauf ändert sie. Nichts wurde geändert; versuchen Sie es erneut, wenn dieser Lauf beendet ist.</translation>
    </message>
    <message>
        <source>The library is busy: %1 is changing it. Nothing was changed; try again when that run has ended.</source>
        <translation>Die Bibliothek ist belegt: %1 ändert sie. Nichts wurde geändert; versuchen Sie es erneut, wenn dieser Lauf beendet ist.</translation>
    </message>
</context>
<context>
    <name>DbSession</name>
    <message>
        <source>The session is not active.</source>
        <translation>Die Sitzung ist nicht aktiv.</translation>
    </message>
</context>
<context>
    <name>DbTable</name>
    <message>
        <source>Table %1 is not open.</source>
        <translation>Die Tabelle %1 ist nicht geöffnet.</translation>
    </message>
    <message>
        <source>Database %1 is not open.</source>
        <translation>Die Datenbank %1 ist nicht geöffnet.</translation>
    </message>
    <message>
        <source>The record was changed by another user since it was read; refresh it and edit it again.</source>
        <translation>Der Datensatz wurde seit dem Lesen von einem anderen Benutzer geändert; aktualisieren Sie ihn und bearbeiten Sie ihn erneut.</translation>
    </message>
    <message>
        <source>The record was deleted by another user.</source>
        <translation>Der Datensatz wurde von einem anderen Benutzer gelöscht.</translation>
    </message>
    <message>
        <source>The record was changed by another user since it was read; refresh it before deleting it.</source>
        <translation>Der Datensatz wurde seit dem Lesen von einem anderen Benutzer geändert; aktualisieren Sie ihn, bevor Sie ihn löschen.</translation>
    </message>
    <message>
        <source>The record was already deleted by another user.</source>
        <translation>Der Datensatz wurde bereits von einem anderen Benutzer gelöscht.</translation>
    </message>
    <message>
        <source>Table %1 has no index %2.</source>
        <translation>Die Tabelle %1 hat keinen Index %2.</translation>
    </message>
    <message>
        <source>Table %1 has no index on %2.</source>
        <translation>Die Tabelle %1 hat keinen Index auf %2.</translation>
    </message>
    <message>
        <source>Table %1 is not known to this program.</source>
        <translation>Die Tabelle %1 ist diesem Programm nicht bekannt.</translation>
    </message>
    <message>
        <source>Table %1 does not exist in database %2.</source>
        <translation>Die Tabelle %1 existiert nicht in der Datenbank %2.</translation>
    </message>
    <message>
        <source>Table %1 has no field %2.</source>
        <translation>Die Tabelle %1 hat kein Feld %2.</translation>
    </message>
    <message>
        <source>Table %1 is not in edit or insert mode.</source>
        <translation>Die Tabelle %1 ist weder im Bearbeitungs- noch im Einfügemodus.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid date for field %2.</source>
        <translation>&quot;%1&quot; ist kein gültiges Datum für das Feld %2.</translation>
    </message>
    <message>
        <source>Table %1 has no index for this key.</source>
        <translation>Die Tabelle %1 hat keinen Index für diesen Schlüssel.</translation>
    </message>
    <message>
        <source>The bookmarked record no longer exists.</source>
        <translation>Der mit einem Lesezeichen versehene Datensatz existiert nicht mehr.</translation>
    </message>
    <message>
        <source>Table %1 has no record to edit.</source>
        <translation>Die Tabelle %1 hat keinen Datensatz zum Bearbeiten.</translation>
    </message>
    <message>
        <source>The record is no longer the current one of table %1.</source>
        <translation>Der Datensatz ist nicht mehr der aktuelle der Tabelle %1.</translation>
    </message>
    <message>
        <source>Table %1 has no record to delete.</source>
        <translation>Die Tabelle %1 hat keinen Datensatz zum Löschen.</translation>
    </message>
    <message>
        <source>Duplicate key: another record of table %1 already has this %2 (index %3).</source>
        <translation>Doppelter Schlüssel: ein anderer Datensatz der Tabelle %1 hat bereits diesen Wert in %2 (Index %3).</translation>
    </message>
    <message>
        <source>Duplicate key in table %1.</source>
        <translation>Doppelter Schlüssel in der Tabelle %1.</translation>
    </message>
</context>
<context>
    <name>DelimitedTextReader</name>
    <message>
        <source>The quoted value that starts on line %1 of %2 is never closed.</source>
        <translation>Der Wert in Anführungszeichen, der in Zeile %1 von %2 beginnt, wird nie geschlossen.</translation>
    </message>
    <message>
        <source>%1 holds a zero byte on line %2; it is not comma- or tab-separated text.</source>
        <translation>%1 enthält in Zeile %2 ein Nullbyte; die Datei ist kein durch Komma oder Tabulator getrennter Text.</translation>
    </message>
    <message>
        <source>The record on line %1 of %2 is longer than 1 MB; it is not comma- or tab-separated text.</source>
        <translation>Der Datensatz in Zeile %1 von %2 ist länger als 1 MB; die Datei ist kein durch Komma oder Tabulator getrennter Text.</translation>
    </message>
</context>
<context>
    <name>FailoverStatus</name>
    <message>
        <source>Disconnected from: </source>
        <translation>Getrennt von: </translation>
    </message>
    <message>
        <source> - reconnecting...</source>
        <translation> - neue Verbindung wird aufgebaut...</translation>
    </message>
    <message>
        <source>Disconnected from: %1 - reconnecting (attempt %2 failed, next in %3 s)</source>
        <translation>Getrennt von: %1 - neue Verbindung wird aufgebaut (Versuch %2 gescheitert, nächster in %3 s)</translation>
    </message>
    <message>
        <source>Connected to: </source>
        <translation>Verbunden mit: </translation>
    </message>
    <message>
        <source> (read-only: only a standby answers; editing, import and maintenance are off)</source>
        <translation> (nur lesen: nur ein Standby-Server antwortet; Bearbeiten, Import und Wartung sind aus)</translation>
    </message>
</context>
<context>
    <name>GridExportDriver</name>
    <message>
        <source>Warning: Exporting this number of records [ %1 ] can result in a large file or consume large amounts of memory.<byte value="xd"/>
<byte value="xd"/>
Are you sure you want to export?<byte value="xd"/>
</source>
        <translation>Warnung: Der Export dieser Anzahl von Datensätzen [ %1 ] kann eine große Datei ergeben oder viel Speicher belegen.<byte value="xd"/>
<byte value="xd"/>
Wollen Sie wirklich exportieren?<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Exported %1 to the clipboard</source>
        <translation>%1 in die Zwischenablage exportiert</translation>
    </message>
    <message>
        <source>Exported %1 to %2</source>
        <translation>%1 nach %2 exportiert</translation>
    </message>
</context>
<context>
    <name>GridExporter</name>
    <message>
        <source>The table changed while it was exported; export it again.</source>
        <translation>Die Tabelle hat sich während des Exports geändert; exportieren Sie sie erneut.</translation>
    </message>
    <message>
        <source>There is no clipboard to copy the records to.</source>
        <translation>Es gibt keine Zwischenablage, in die die Datensätze kopiert werden könnten.</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>Qvordex Database Client Help</source>
        <translation>Hilfe zu Qvordex Database Client</translation>
    </message>
    <message>
        <source>Help topic</source>
        <translation>Hilfethema</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Help is not available&lt;/h2&gt;&lt;p&gt;The help file &lt;b&gt;%1&lt;/b&gt; could not be found. It belongs in the program&apos;s folder:&lt;/p&gt;&lt;p&gt;%2&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Die Hilfe ist nicht verfügbar&lt;/h2&gt;&lt;p&gt;Die Hilfedatei &lt;b&gt;%1&lt;/b&gt; wurde nicht gefunden. Sie gehört in den Ordner des Programms:&lt;/p&gt;&lt;p&gt;%2&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>ImportFile</name>
    <message>
        <source>%1 is not a regular file; a pipe, device, socket or folder cannot be imported.</source>
        <translation>%1 ist keine gewöhnliche Datei; eine Pipe, ein Gerät, ein Socket oder ein Ordner kann nicht importiert werden.</translation>
    </message>
</context>
<context>
    <name>IndexSearchForm</name>
    <message>
        <source>Search by Index</source>
        <translation>Suche über Index</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>Search &amp;by:</source>
        <translation>Suchen &amp;nach:</translation>
    </message>
    <message>
        <source>&amp;Value:</source>
        <translation>&amp;Wert:</translation>
    </message>
    <message>
        <source>Records in index order</source>
        <translation>Datensätze in Indexreihenfolge</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>LibraryHistoryCommand</name>
    <message>
        <source>Import, appended</source>
        <translation>Import, angehängt</translation>
    </message>
    <message>
        <source>Import, replaced</source>
        <translation>Import, ersetzt</translation>
    </message>
    <message>
        <source>Emptying</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Proper-casing</source>
        <translation>Groß-/Kleinschreibung</translation>
    </message>
    <message>
        <source>Upper-casing</source>
        <translation>Großbuchstaben</translation>
    </message>
    <message>
        <source>Restore to before run %1</source>
        <translation>Wiederherstellung vor Lauf %1</translation>
    </message>
    <message>
        <source>Committed</source>
        <translation>Übernommen</translation>
    </message>
    <message>
        <source>Rolled back</source>
        <translation>Zurückgerollt</translation>
    </message>
    <message>
        <source>Refused</source>
        <translation>Abgelehnt</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Läuft</translation>
    </message>
    <message>
        <source>Interrupted</source>
        <translation>Unterbrochen</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Who</source>
        <translation>Wer</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>Ended</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Gelesen</translation>
    </message>
    <message>
        <source>Added</source>
        <translation>Hinzugefügt</translation>
    </message>
    <message>
        <source>Updated</source>
        <translation>Aktualisiert</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Gelöscht</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Restorable</source>
        <translation>Wiederherstellbar</translation>
    </message>
    <message>
        <source>No, pruned</source>
        <translation>Nein, entfernt</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Restore the library as it was before run %1?<byte value="xd"/>
The library holds %2 now and will hold %3 after the restore.<byte value="xd"/>
Undone: %4.</source>
        <translation>Die Bibliothek auf den Stand vor Lauf %1 zurücksetzen?<byte value="xd"/>
Die Bibliothek enthält jetzt %2 und danach %3.<byte value="xd"/>
Rückgängig gemacht: %4.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
Edits made in the window after run %1 are undone too.</source>
        <translation><byte value="xd"/>
Im Fenster nach Lauf %1 gemachte Änderungen werden ebenfalls zurückgenommen.</translation>
    </message>
    <message>
        <source>Restored the library as it was before run %1: %2 added, %3 updated, %4 deleted; it holds %5</source>
        <translation>Die Bibliothek wurde auf den Stand vor Lauf %1 zurückgesetzt: %2 hinzugefügt, %3 aktualisiert, %4 gelöscht; sie enthält %5</translation>
    </message>
    <message>
        <source>Whether the library was restored is in doubt: %1</source>
        <translation>Ob die Bibliothek wiederhergestellt wurde, ist ungewiss: %1</translation>
    </message>
    <message>
        <source>The library was not restored: %1</source>
        <translation>Die Bibliothek wurde nicht wiederhergestellt: %1</translation>
    </message>
    <message>
        <source>none</source>
        <comment>no runs undone</comment>
        <translation>keiner</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>a run added to a list of runs</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>the last run of a list of runs</comment>
        <translation>%1 und %2</translation>
    </message>
    <message numerus="yes">
        <source>runs %1</source>
        <comment>%n: how many runs the list names</comment>
        <translation>
            <numerusform>Lauf %1</numerusform>
            <numerusform>Läufe %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LocateForm</name>
    <message>
        <source>Locate Field Value</source>
        <translation>Feldwert finden</translation>
    </message>
    <message>
        <source>Case sensitive</source>
        <translation>Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>Match type</source>
        <translation>Art der Übereinstimmung</translation>
    </message>
    <message>
        <source>Exact match</source>
        <translation>Genaue Übereinstimmung</translation>
    </message>
    <message>
        <source>Partial match at beginning</source>
        <translation>Teilweise Übereinstimmung am Anfang</translation>
    </message>
    <message>
        <source>Partial match anywhere</source>
        <translation>Teilweise Übereinstimmung irgendwo</translation>
    </message>
    <message>
        <source>Find &amp;First</source>
        <translation>&amp;Ersten finden</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>&amp;Nächsten finden</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Field &amp;value:</source>
        <translation>Feld&amp;wert:</translation>
    </message>
    <message>
        <source>&amp;Search in field:</source>
        <translation>&amp;Suchen im Feld:</translation>
    </message>
    <message>
        <source>Field value not found.</source>
        <translation>Feldwert nicht gefunden.</translation>
    </message>
    <message>
        <source>The table is not open.</source>
        <translation>Die Tabelle ist nicht geöffnet.</translation>
    </message>
    <message>
        <source>Found: </source>
        <translation>Gefunden: </translation>
    </message>
</context>
<context>
    <name>MainWindowUi</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Import Music</source>
        <translation>Musik &amp;importieren</translation>
    </message>
    <message>
        <source>E&amp;mpty Music Database</source>
        <translation>Musikdatenbank &amp;leeren</translation>
    </message>
    <message>
        <source>&amp;Export Music Data</source>
        <translation>Musikdaten &amp;exportieren</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Ed&amp;it</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Search for Music</source>
        <translation>Musik &amp;suchen</translation>
    </message>
    <message>
        <source>&amp;Locate Music</source>
        <translation>Musik &amp;finden</translation>
    </message>
    <message>
        <source>&amp;History...</source>
        <translation>&amp;Verlauf...</translation>
    </message>
    <message>
        <source>The changes of the current song or category, and their revert</source>
        <translation>Die Änderungen des aktuellen Titels oder der Kategorie und ihr Rückgängigmachen</translation>
    </message>
    <message>
        <source>&amp;Preferences</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Maintenance</source>
        <translation>&amp;Wartung</translation>
    </message>
    <message>
        <source>&amp;Proper-Case Music</source>
        <translation>Musik in &amp;Groß-/Kleinschreibung</translation>
    </message>
    <message>
        <source>&amp;Upper-Case Music</source>
        <translation>Musik in Großb&amp;uchstaben</translation>
    </message>
    <message>
        <source>&amp;Library History...</source>
        <translation>&amp;Bibliotheksverlauf...</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>Proper-Case &amp;Exceptions...</source>
        <translation>&amp;Ausnahmen der Groß-/Kleinschreibung...</translation>
    </message>
    <message>
        <source>S&amp;kinned Appearance</source>
        <translation>S&amp;kin-Darstellung</translation>
    </message>
    <message>
        <source>&amp;Skins</source>
        <translation>&amp;Skins</translation>
    </message>
    <message>
        <source>&amp;Lavender</source>
        <translation>&amp;Lavendel</translation>
    </message>
    <message>
        <source>&amp;iTunes</source>
        <translation>&amp;iTunes</translation>
    </message>
    <message>
        <source>&amp;Cream</source>
        <translation>&amp;Creme</translation>
    </message>
    <message>
        <source>&amp;High contrast</source>
        <translation>&amp;Hoher Kontrast</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Help Contents</source>
        <translation>&amp;Hilfethemen</translation>
    </message>
    <message>
        <source>&amp;Debug Event Logging</source>
        <translation>&amp;Debug-Protokollierung</translation>
    </message>
    <message>
        <source>&amp;View Event Log</source>
        <translation>Ereignisprotokoll &amp;anzeigen</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>Search for a song using indexes</source>
        <translation>Einen Titel über die Indizes suchen</translation>
    </message>
    <message>
        <source>Locate a song on any info</source>
        <translation>Einen Titel nach beliebiger Angabe finden</translation>
    </message>
    <message>
        <source>Application Help</source>
        <translation>Hilfe zum Programm</translation>
    </message>
    <message>
        <source>Context Help</source>
        <translation>Kontexthilfe</translation>
    </message>
    <message>
        <source>&amp;Cart Masks / Messages</source>
        <translation>&amp;Cart-Masken / Meldungen</translation>
    </message>
    <message>
        <source>Music Da&amp;ta</source>
        <translation>&amp;Musikdaten</translation>
    </message>
</context>
<context>
    <name>MusicFileText</name>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden. %2</translation>
    </message>
</context>
<context>
    <name>MusicImportCommand</name>
    <message>
        <source>Errors occurred during import.<byte value="xd"/>
View details?</source>
        <translation>Beim Import sind Fehler aufgetreten.<byte value="xd"/>
Einzelheiten anzeigen?</translation>
    </message>
    <message>
        <source>%1 was not imported; the library was left unchanged.</source>
        <translation>%1 wurde nicht importiert; die Bibliothek bleibt unverändert.</translation>
    </message>
    <message>
        <source>Imported %1: %2 read, %3 added, %4 updated, %5 refused</source>
        <translation>%1 importiert: %2 gelesen, %3 hinzugefügt, %4 aktualisiert, %5 abgelehnt</translation>
    </message>
    <message>
        <source>Selector Export (*.DAT)|*.dat|All Files (*.*)|*.*</source>
        <translation>Selector-Export (*.DAT)|*.dat|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>Music Master (*.ASC)|*.asc|All Files (*.*)|*.*</source>
        <translation>Music Master (*.ASC)|*.asc|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>POWERGOLD Export (*.DAT)|*.dat|All Files (*.*)|*.*</source>
        <translation>POWERGOLD-Export (*.DAT)|*.dat|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>Pavtools Generic (*.ZMT)|*.zmt|All Files (*.*)|*.*</source>
        <translation>Pavtools Generic (*.ZMT)|*.zmt|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>Text Files (*.CSV;*.TSV;*.TXT)|*.csv;*.tsv;*.txt|All Files (*.*)|*.*</source>
        <translation>Textdateien (*.CSV;*.TSV;*.TXT)|*.csv;*.tsv;*.txt|Alle Dateien (*.*)|*.*</translation>
    </message>
</context>
<context>
    <name>MusicMaintenanceCommands</name>
    <message>
        <source>Are you sure you want to delete all music records?</source>
        <translation>Wollen Sie wirklich alle Musikdatensätze löschen?</translation>
    </message>
    <message>
        <source>Unable to empty the database.</source>
        <translation>Die Datenbank kann nicht geleert werden.</translation>
    </message>
    <message>
        <source>Proper-case all song title and artist information?</source>
        <translation>Alle Titel und Interpreten in Groß-/Kleinschreibung bringen?</translation>
    </message>
    <message>
        <source>UPPERCASE all song title and artist information?</source>
        <translation>Alle Titel und Interpreten in GROSSBUCHSTABEN schreiben?</translation>
    </message>
    <message>
        <source>Errors occurred.<byte value="xd"/>
View details?</source>
        <translation>Es sind Fehler aufgetreten.<byte value="xd"/>
Einzelheiten anzeigen?</translation>
    </message>
</context>
<context>
    <name>MusicPage</name>
    <message>
        <source>Click on column headers to sort</source>
        <translation>Zum Sortieren auf die Spaltenköpfe klicken</translation>
    </message>
    <message>
        <source>Move to first record</source>
        <translation>Zum ersten Datensatz</translation>
    </message>
    <message>
        <source>Move backward 10 records</source>
        <translation>10 Datensätze zurück</translation>
    </message>
    <message>
        <source>Move to prior record</source>
        <translation>Zum vorherigen Datensatz</translation>
    </message>
    <message>
        <source>Move to next record</source>
        <translation>Zum nächsten Datensatz</translation>
    </message>
    <message>
        <source>Move forward 10 records</source>
        <translation>10 Datensätze vor</translation>
    </message>
    <message>
        <source>Move to last record</source>
        <translation>Zum letzten Datensatz</translation>
    </message>
    <message>
        <source>Insert new record</source>
        <translation>Neuen Datensatz einfügen</translation>
    </message>
    <message>
        <source>Delete current record</source>
        <translation>Aktuellen Datensatz löschen</translation>
    </message>
    <message>
        <source>Edit current record</source>
        <translation>Aktuellen Datensatz bearbeiten</translation>
    </message>
    <message>
        <source>Post changes of current record</source>
        <translation>Änderungen des aktuellen Datensatzes speichern</translation>
    </message>
    <message>
        <source>Cancel changes made to current record</source>
        <translation>Änderungen am aktuellen Datensatz verwerfen</translation>
    </message>
    <message>
        <source>Refresh the contents of the dataset</source>
        <translation>Inhalt der Datenmenge auffrischen</translation>
    </message>
    <message>
        <source>Bookmark current record</source>
        <translation>Lesezeichen auf den aktuellen Datensatz</translation>
    </message>
    <message>
        <source>Go back to saved bookmark</source>
        <translation>Zurück zum gesetzten Lesezeichen</translation>
    </message>
    <message>
        <source>Music library</source>
        <translation>Musikbibliothek</translation>
    </message>
    <message>
        <source>Sort order</source>
        <translation>Sortierung</translation>
    </message>
    <message>
        <source>&amp;Select Fields to Display</source>
        <translation>Angezeigte &amp;Felder wählen</translation>
    </message>
    <message>
        <source>&amp;Export Data</source>
        <translation>Daten &amp;exportieren</translation>
    </message>
    <message>
        <source>&amp;History...</source>
        <translation>&amp;Verlauf...</translation>
    </message>
    <message>
        <source>Delete record?</source>
        <translation>Datensatz löschen?</translation>
    </message>
    <message>
        <source> Music Record Information </source>
        <translation> Angaben zum Musikdatensatz </translation>
    </message>
    <message>
        <source>Cart number - must be unique</source>
        <translation>Cart-Nummer - muss eindeutig sein</translation>
    </message>
    <message>
        <source>The title of the song - max 70 characters</source>
        <translation>Der Titel des Songs - höchstens 70 Zeichen</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Interpret</translation>
    </message>
    <message>
        <source>The artist for the song - max 70 characters</source>
        <translation>Der Interpret des Songs - höchstens 70 Zeichen</translation>
    </message>
    <message>
        <source>A note of your choosing - max 70 characters</source>
        <translation>Eine Notiz nach Wahl - höchstens 70 Zeichen</translation>
    </message>
    <message>
        <source>Cart Number</source>
        <translation>Cart-Nummer</translation>
    </message>
    <message>
        <source>Song Title</source>
        <translation>Songtitel</translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>There is no connection to the database.</source>
        <translation>Es besteht keine Verbindung zur Datenbank.</translation>
    </message>
    <message>
        <source>Columns cannot be retrieved because the table is inactive.</source>
        <translation>Die Spalten können nicht gelesen werden, weil die Tabelle nicht aktiv ist.</translation>
    </message>
</context>
<context>
    <name>MusicRunFeedback</name>
    <message>
        <source>1 song</source>
        <translation>1 Titel</translation>
    </message>
    <message>
        <source>%1 songs</source>
        <translation>%1 Titel</translation>
    </message>
</context>
<context>
    <name>MusicRunWindowFeedback</name>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Do you want to append the imported data?</source>
        <translation>Sollen die importierten Daten angehängt werden?</translation>
    </message>
    <message>
        <source>No replaces the library with the songs of the file.</source>
        <translation>Nein ersetzt die Bibliothek durch die Songs der Datei.</translation>
    </message>
    <message>
        <source>The imported file holds %1; the library holds %2.<byte value="xd"/>
Replace the library with the %1?</source>
        <translation>Die importierte Datei enthält %1; die Bibliothek enthält %2.<byte value="xd"/>
Die Bibliothek durch die %1 ersetzen?</translation>
    </message>
</context>
<context>
    <name>OutputFile</name>
    <message>
        <source>Cannot write to %1. %2</source>
        <translation>In %1 kann nicht geschrieben werden. %2</translation>
    </message>
    <message>
        <source>Cannot create file %1. %2</source>
        <translation>Die Datei %1 kann nicht angelegt werden. %2</translation>
    </message>
    <message>
        <source>Cannot write file %1. %2</source>
        <translation>Die Datei %1 kann nicht geschrieben werden. %2</translation>
    </message>
</context>
<context>
    <name>TDMQXClient</name>
    <message>
        <source>Cart Number</source>
        <translation>Cart-Nummer</translation>
    </message>
    <message>
        <source>Song Title</source>
        <translation>Songtitel</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Interpret</translation>
    </message>
</context>
<context>
    <name>TMessageForm</name>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Abort</source>
        <translation>Ab&amp;bruch</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation>&amp;Ignorieren</translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation>&amp;Alle</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation>N&amp;ein für alle</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Ja für a&amp;lle</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
</context>
<context>
    <name>TProgressForm</name>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
</context>
<context>
    <name>TSongFile</name>
    <message>
        <source>File &quot;%1&quot; is too large.</source>
        <translation>Die Datei „%1“ ist zu groß.</translation>
    </message>
</context>
<context>
    <name>TextColumnMap</name>
    <message>
        <source>The column map gives %1 column %2, but the first line of %3 has %4 columns.</source>
        <translation>Die Spaltenzuordnung gibt %1 die Spalte %2, aber die erste Zeile von %3 hat %4 Spalten.</translation>
    </message>
    <message>
        <source>The column map gives %1 the heading &quot;%2&quot;, but %3 has no heading line.</source>
        <translation>Die Spaltenzuordnung gibt %1 die Überschrift „%2“, aber %3 hat keine Überschriftenzeile.</translation>
    </message>
    <message>
        <source>The column map gives %1 the heading &quot;%2&quot;, which the heading line of %3 does not have.</source>
        <translation>Die Spaltenzuordnung gibt %1 die Überschrift „%2“, die die Überschriftenzeile von %3 nicht enthält.</translation>
    </message>
</context>
<context>
    <name>TextImportPreview</name>
    <message>
        <source>Refused: no cart number</source>
        <translation>Abgelehnt: keine Cart-Nummer</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message>
        <source>Duplicate of line %1</source>
        <translation>Doppelt zu Zeile %1</translation>
    </message>
    <message>
        <source>Cut: %1</source>
        <translation>Gekürzt: %1</translation>
    </message>
</context>
<context>
    <name>TextSongTable</name>
    <message>
        <source>No column of %1 is named %2; give the column map.</source>
        <translation>Keine Spalte von %1 heißt %2; geben Sie die Spaltenzuordnung an.</translation>
    </message>
</context>
<context>
    <name>TffMusicImportClass</name>
    <message>
        <source>The library cannot be written: %1</source>
        <translation>In die Bibliothek kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>Importing music: %1 records to import.</source>
        <translation>Musikimport: %1 Datensätze zu importieren.</translation>
    </message>
    <message>
        <source>Counting music records to import.</source>
        <translation>Die zu importierenden Musikdatensätze werden gezählt.</translation>
    </message>
    <message>
        <source>Reading the file to import.</source>
        <translation>Die zu importierende Datei wird gelesen.</translation>
    </message>
    <message>
        <source>Deleting music. %1 records to process.</source>
        <translation>Musik wird gelöscht. %1 Datensätze zu verarbeiten.</translation>
    </message>
    <message>
        <source>Proper-casing music. %1 records to process.</source>
        <translation>Musik in Groß-/Kleinschreibung. %1 Datensätze zu verarbeiten.</translation>
    </message>
    <message>
        <source>Upper-casing music. %1 records to process.</source>
        <translation>Musik in Großbuchstaben. %1 Datensätze zu verarbeiten.</translation>
    </message>
    <message>
        <source>Restoring the library as it was before run %1.</source>
        <translation>Die Bibliothek wird auf den Stand vor Lauf %1 zurückgesetzt.</translation>
    </message>
    <message>
        <source>Unable to save the import log %1: %2</source>
        <translation>Das Importprotokoll %1 kann nicht gespeichert werden: %2</translation>
    </message>
</context>
<context>
    <name>TfrmAboutDX</name>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source> System Information </source>
        <translation> Systeminformationen </translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation>Alle aufklappen</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation>Alle zuklappen</translation>
    </message>
    <message>
        <source>Save Info to File</source>
        <translation>Angaben in Datei speichern</translation>
    </message>
    <message>
        <source>Print Info (Default Printer)</source>
        <translation>Angaben drucken (Standarddrucker)</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Save Application Info</source>
        <translation>Programmangaben speichern</translation>
    </message>
    <message>
        <source>Text File (*.TXT)</source>
        <translation>Textdatei (*.TXT)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>About </source>
        <translation>Über </translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Unable to save the file.
<byte value="xd"/>Filename: </source>
        <translation>Die Datei kann nicht gespeichert werden.
<byte value="xd"/>Dateiname: </translation>
    </message>
    <message>
        <source>%1 pages printed</source>
        <translation>%1 Seiten gedruckt</translation>
    </message>
    <message>
        <source>Operating System</source>
        <translation>Betriebssystem</translation>
    </message>
    <message>
        <source>Memory Information</source>
        <translation>Speicher</translation>
    </message>
    <message>
        <source>Display Information</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>Processor Information</source>
        <translation>Prozessor</translation>
    </message>
</context>
<context>
    <name>TfrmFieldList</name>
    <message>
        <source>Fields to Display</source>
        <translation>Angezeigte Felder</translation>
    </message>
    <message>
        <source>&quot;Checked&quot; fields will be displayed</source>
        <translation>Angekreuzte Felder werden angezeigt</translation>
    </message>
    <message>
        <source>Select All Fields</source>
        <translation>Alle Felder wählen</translation>
    </message>
    <message>
        <source>De-select (uncheck) All Fields</source>
        <translation>Alle Felder abwählen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>TfrmGenericSplash</name>
    <message>
        <source>Program Starting</source>
        <translation>Programmstart</translation>
    </message>
</context>
<context>
    <name>TfrmHistory</name>
    <message>
        <source>History of </source>
        <translation>Verlauf von </translation>
    </message>
    <message>
        <source>&amp;Changes, newest first:</source>
        <translation>Än&amp;derungen, neueste zuerst:</translation>
    </message>
    <message>
        <source>Changes</source>
        <translation>Änderungen</translation>
    </message>
    <message>
        <source>When</source>
        <translation>Wann</translation>
    </message>
    <message>
        <source>Who</source>
        <translation>Wer</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>Old values</source>
        <translation>Alte Werte</translation>
    </message>
    <message>
        <source>New values</source>
        <translation>Neue Werte</translation>
    </message>
    <message>
        <source>&amp;Revert</source>
        <translation>&amp;Zurücknehmen</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>Zurücknehmen</translation>
    </message>
    <message>
        <source>Put the old values of the chosen change back</source>
        <translation>Die alten Werte der gewählten Änderung zurückholen</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TfrmIPGridExport</name>
    <message>
        <source>Data Export Settings</source>
        <translation>Einstellungen für den Datenexport</translation>
    </message>
    <message>
        <source> Select Export Type </source>
        <translation> Exportformat wählen </translation>
    </message>
    <message>
        <source>Select export type</source>
        <translation>Exportformat wählen</translation>
    </message>
    <message>
        <source>File Name:</source>
        <translation>Dateiname:</translation>
    </message>
    <message>
        <source>Name of file to export to</source>
        <translation>Name der Zieldatei des Exports</translation>
    </message>
    <message>
        <source>Select file name</source>
        <translation>Dateinamen wählen</translation>
    </message>
    <message>
        <source>Report Title</source>
        <translation>Titel des Berichts</translation>
    </message>
    <message>
        <source>Report title (optional)</source>
        <translation>Titel des Berichts (freiwillig)</translation>
    </message>
    <message>
        <source>Export Title to File</source>
        <translation>Titel in die Datei exportieren</translation>
    </message>
    <message>
        <source>Check to export Report Title</source>
        <translation>Ankreuzen, um den Berichtstitel zu exportieren</translation>
    </message>
    <message>
        <source>Export Column Headings to File</source>
        <translation>Spaltenköpfe in die Datei exportieren</translation>
    </message>
    <message>
        <source>Check to export column headings</source>
        <translation>Ankreuzen, um die Spaltenköpfe zu exportieren</translation>
    </message>
    <message>
        <source>Export Record Numbers to File</source>
        <translation>Datensatznummern in die Datei exportieren</translation>
    </message>
    <message>
        <source>Check to export record numbers</source>
        <translation>Ankreuzen, um die Datensatznummern zu exportieren</translation>
    </message>
    <message>
        <source>Alternate Row Colors (HTML Only)</source>
        <translation>Zeilenfarben abwechseln (nur HTML)</translation>
    </message>
    <message>
        <source>Check to enable alternate row colors</source>
        <translation>Ankreuzen für abwechselnde Zeilenfarben</translation>
    </message>
    <message>
        <source>Transparent Grid (HTML Only)</source>
        <translation>Durchsichtiges Gitter (nur HTML)</translation>
    </message>
    <message>
        <source>Check to make grid lines transparent</source>
        <translation>Ankreuzen für durchsichtige Gitterlinien</translation>
    </message>
    <message>
        <source>No Grid Lines (HTML Only)</source>
        <translation>Keine Gitterlinien (nur HTML)</translation>
    </message>
    <message>
        <source> Copy to Clipboard </source>
        <translation> In die Zwischenablage kopieren </translation>
    </message>
    <message>
        <source>Do not export, just copy records to clipboard</source>
        <translation>Nicht exportieren, nur die Datensätze in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>You must select an export file type</source>
        <translation>Wählen Sie ein Exportformat</translation>
    </message>
    <message>
        <source>You must enter a valid file name</source>
        <translation>Geben Sie einen gültigen Dateinamen ein</translation>
    </message>
</context>
<context>
    <name>TfrmLibraryHistory</name>
    <message>
        <source>Library History</source>
        <translation>Verlauf der Bibliothek</translation>
    </message>
    <message>
        <source>Runs on the &amp;library, newest first:</source>
        <translation>Läufe über die &amp;Bibliothek, neueste zuerst:</translation>
    </message>
    <message>
        <source>Runs on the library</source>
        <translation>Läufe über die Bibliothek</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Put the library back as it was before the selected run</source>
        <translation>Die Bibliothek auf den Stand vor dem gewählten Lauf zurücksetzen</translation>
    </message>
    <message>
        <source>Re&amp;fresh</source>
        <translation>&amp;Auffrischen</translation>
    </message>
    <message>
        <source>Read the list of runs again</source>
        <translation>Die Liste der Läufe neu lesen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
</context>
<context>
    <name>TfrmLogView</name>
    <message>
        <source>Event log</source>
        <translation>Ereignisprotokoll</translation>
    </message>
    <message>
        <source>Save Log File As</source>
        <translation>Protokolldatei speichern unter</translation>
    </message>
    <message>
        <source>Text File (*.txt)</source>
        <translation>Textdatei (*.txt)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>&amp;Search for:</source>
        <translation>&amp;Suchen nach:</translation>
    </message>
    <message>
        <source>&amp;Global Search</source>
        <translation>&amp;Global suchen</translation>
    </message>
    <message>
        <source>&amp;Backword Search</source>
        <translation>&amp;Rückwärts suchen</translation>
    </message>
    <message>
        <source>C&amp;ase Sensitive</source>
        <translation>Groß-/&amp;Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Finden</translation>
    </message>
    <message>
        <source>Found at Line: 00000 Col: 000</source>
        <translation>Gefunden in Zeile: 00000 Spalte: 000</translation>
    </message>
    <message>
        <source>&amp;Enable Search</source>
        <translation>Suche &amp;aktivieren</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Close this dialog</source>
        <translation>Dieses Fenster schließen</translation>
    </message>
    <message>
        <source>Refresh from Disk</source>
        <translation>Von der Festplatte neu laden</translation>
    </message>
    <message>
        <source>Save Log File As ...</source>
        <translation>Protokolldatei speichern unter ...</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Enter text to search for</source>
        <translation>Geben Sie den Suchtext ein</translation>
    </message>
    <message>
        <source>Found at Line: %1 Col: %2</source>
        <translation>Gefunden in Zeile: %1 Spalte: %2</translation>
    </message>
    <message>
        <source>Text not found!</source>
        <translation>Text nicht gefunden!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Unable to load file </source>
        <translation>Datei kann nicht geladen werden: </translation>
    </message>
    <message>
        <source>Source file %1 does not exist.</source>
        <translation>Die Quelldatei %1 existiert nicht.</translation>
    </message>
    <message>
        <source>Copy of %1 to 
%2 failed.
[Error Code: %3]</source>
        <translation>Kopieren von %1 nach 
%2 gescheitert.
[Fehlercode: %3]</translation>
    </message>
    <message>
        <source>View Event Log: </source>
        <translation>Ereignisprotokoll anzeigen: </translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>Qvordex Database Client</source>
        <translation>Qvordex Database Client</translation>
    </message>
    <message>
        <source>Select Music File to Import</source>
        <translation>Zu importierende Musikdatei wählen</translation>
    </message>
    <message>
        <source>All Files (*.*)|*.*</source>
        <translation>Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>Unable to create datamodule.</source>
        <translation>Das Datenmodul kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The database could not be started.</source>
        <translation>Die Datenbank konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>The connection to the remote database has been lost.<byte value="xd"/>
The program reconnects by itself as soon as the host<byte value="xd"/>
database answers again; what you typed is kept until then.</source>
        <translation>Die Verbindung zur entfernten Datenbank ist verloren.<byte value="xd"/>
Das Programm verbindet sich selbst neu, sobald die<byte value="xd"/>
Datenbank wieder antwortet; bis dahin bleibt Ihre Eingabe erhalten.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
The changes being edited cannot be saved. Exit anyway and lose them?</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
Die Änderungen in Bearbeitung können nicht gespeichert werden. Trotzdem beenden und sie verlieren?</translation>
    </message>
    <message>
        <source>Default Server changed.<byte value="xd"/>
Connect to </source>
        <translation>Standardserver geändert.<byte value="xd"/>
Verbinden mit </translation>
    </message>
    <message>
        <source>qxClient Application Info</source>
        <translation>qxClient-Programminformationen</translation>
    </message>
</context>
<context>
    <name>TfrmPrefs</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source> Database Server List </source>
        <translation> Liste der Datenbankserver </translation>
    </message>
    <message>
        <source>A list of available database servers</source>
        <translation>Eine Liste der verfügbaren Datenbankserver</translation>
    </message>
    <message>
        <source> Default DB Server </source>
        <translation> Standard-DB-Server </translation>
    </message>
    <message>
        <source>Set Default</source>
        <translation>Als Standard</translation>
    </message>
    <message>
        <source>Set selected server to be default server</source>
        <translation>Den gewählten Server zum Standardserver machen</translation>
    </message>
    <message>
        <source>Clear Default</source>
        <translation>Standard löschen</translation>
    </message>
    <message>
        <source>Clear the default server name</source>
        <translation>Den Namen des Standardservers löschen</translation>
    </message>
    <message>
        <source> DB Server List Maintenance </source>
        <translation> Pflege der DB-Serverliste </translation>
    </message>
    <message>
        <source>Add Server</source>
        <translation>Server hinzufügen</translation>
    </message>
    <message>
        <source>Add a server name to the server list</source>
        <translation>Einen Servernamen in die Serverliste aufnehmen</translation>
    </message>
    <message>
        <source>Edit Server</source>
        <translation>Server ändern</translation>
    </message>
    <message>
        <source>Edit selected server name</source>
        <translation>Den gewählten Servernamen ändern</translation>
    </message>
    <message>
        <source>Delete Server</source>
        <translation>Server löschen</translation>
    </message>
    <message>
        <source>Delete selected server name</source>
        <translation>Den gewählten Servernamen löschen</translation>
    </message>
    <message>
        <source>Get Srvr List</source>
        <translation>Serverliste holen</translation>
    </message>
    <message>
        <source>Retrieve a list of servers from the network</source>
        <translation>Eine Liste der Server im Netzwerk abrufen</translation>
    </message>
    <message>
        <source> Library History </source>
        <translation> Verlauf der Bibliothek </translation>
    </message>
    <message>
        <source>&amp;Runs kept for restoring:</source>
        <translation>&amp;Läufe zum Wiederherstellen:</translation>
    </message>
    <message>
        <source>How many of the last runs on the library can be undone</source>
        <translation>Wie viele der letzten Läufe über die Bibliothek rückgängig gemacht werden können</translation>
    </message>
    <message>
        <source>&amp;Days kept for restoring:</source>
        <translation>&amp;Tage zum Wiederherstellen:</translation>
    </message>
    <message>
        <source>For how many days the runs on the library can be undone, however many they are (0: by runs only)</source>
        <translation>Wie viele Tage lang die Läufe über die Bibliothek rückgängig gemacht werden können, gleich wie viele es sind (0: nur nach Läufen)</translation>
    </message>
    <message>
        <source> Language </source>
        <translation> Sprache </translation>
    </message>
    <message>
        <source>The desktop&apos;s language</source>
        <translation>Die Sprache des Desktops</translation>
    </message>
    <message>
        <source>The language of the window from the next start</source>
        <translation>Die Sprache des Fensters ab dem nächsten Start</translation>
    </message>
    <message>
        <source>Window language</source>
        <translation>Fenstersprache</translation>
    </message>
    <message>
        <source>&amp;Window language:</source>
        <translation>&amp;Fenstersprache:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Settings have changed. Exit without saving?</source>
        <translation>Die Einstellungen wurden geändert. Ohne Speichern schließen?</translation>
    </message>
    <message>
        <source>Add remote server</source>
        <translation>Entfernten Server hinzufügen</translation>
    </message>
    <message>
        <source>Enter server address (user@example.com): </source>
        <translation>Serveradresse eingeben (user@example.com): </translation>
    </message>
    <message>
        <source>You must select an item in the list to edit.</source>
        <translation>Wählen Sie einen Eintrag der Liste zum Ändern.</translation>
    </message>
    <message>
        <source>Edit server info</source>
        <translation>Serverangaben ändern</translation>
    </message>
    <message>
        <source>Edit server address (user@example.com): </source>
        <translation>Serveradresse ändern (user@example.com): </translation>
    </message>
    <message>
        <source>Unable to access database module.</source>
        <translation>Kein Zugriff auf das Datenbankmodul.</translation>
    </message>
    <message>
        <source>There is no connection to the database.</source>
        <translation>Es besteht keine Verbindung zur Datenbank.</translation>
    </message>
    <message>
        <source>Retrieval complete. </source>
        <translation>Abruf beendet. </translation>
    </message>
    <message>
        <source> servers found.</source>
        <translation> Server gefunden.</translation>
    </message>
</context>
<context>
    <name>TfrmProperCaseExceptions</name>
    <message>
        <source>Proper-Case Exceptions</source>
        <translation>Ausnahmen der Groß-/Kleinschreibung</translation>
    </message>
    <message>
        <source>Words that proper-casing keeps exactly as written, one a line:</source>
        <translation>Wörter, die die Groß-/Kleinschreibung genau so lässt, wie sie geschrieben sind, eines je Zeile:</translation>
    </message>
    <message>
        <source>For example AC/DC, ABBA, deadmau5, McCartney</source>
        <translation>Zum Beispiel AC/DC, ABBA, deadmau5, McCartney</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>TfrmSelectMusicSystemCX</name>
    <message>
        <source>Music System Selection</source>
        <translation>Auswahl des Musiksystems</translation>
    </message>
    <message>
        <source>Select Music System</source>
        <translation>Musiksystem wählen</translation>
    </message>
    <message>
        <source> Description </source>
        <translation> Beschreibung </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Select a Music Scheduling System.</source>
        <translation>Wählen Sie ein Musikplanungssystem.</translation>
    </message>
    <message>
        <source>Selector (tm) music database exported in original CCC format.</source>
        <translation>Musikdatenbank von Selector (tm), exportiert im ursprünglichen CCC-Format.</translation>
    </message>
    <message>
        <source>MusicMaster music database exported in original CCC format.</source>
        <translation>Musikdatenbank von MusicMaster, exportiert im ursprünglichen CCC-Format.</translation>
    </message>
    <message>
        <source>POWERGOLD music database (SONG.DAT file).</source>
        <translation>Musikdatenbank von POWERGOLD (Datei SONG.DAT).</translation>
    </message>
    <message>
        <source>A music data file created by a Pavtools utility.</source>
        <translation>Eine Musikdatendatei aus einem Pavtools-Werkzeug.</translation>
    </message>
    <message>
        <source>Comma-, semicolon- or tab-separated text from any scheduler or spreadsheet.</source>
        <translation>Durch Komma, Semikolon oder Tabulator getrennter Text aus einem beliebigen Planungsprogramm oder einer Tabellenkalkulation.</translation>
    </message>
</context>
<context>
    <name>TfrmTextImport</name>
    <message>
        <source>Generic Text Import - </source>
        <translation>Allgemeiner Textimport - </translation>
    </message>
    <message>
        <source>Found in the file</source>
        <translation>Aus der Datei</translation>
    </message>
    <message>
        <source>Comma</source>
        <translation>Komma</translation>
    </message>
    <message>
        <source>Semicolon</source>
        <translation>Semikolon</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tabulator</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>&amp;Separator:</source>
        <translation>&amp;Trennzeichen:</translation>
    </message>
    <message>
        <source>&amp;Encoding:</source>
        <translation>&amp;Kodierung:</translation>
    </message>
    <message>
        <source>&amp;Heading line:</source>
        <translation>Kop&amp;fzeile:</translation>
    </message>
    <message>
        <source>The first songs as they would be stored</source>
        <translation>Die ersten Songs, wie sie gespeichert würden</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>These choices are used again for files whose names match; # stands for a digit</source>
        <translation>Diese Auswahl gilt wieder für Dateien mit passendem Namen; # steht für eine Ziffer</translation>
    </message>
    <message>
        <source>&amp;Remember for files named:</source>
        <translation>&amp;Merken für Dateien namens:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source> The choices kept for files named %1 are used.</source>
        <translation> Die für Dateien namens %1 gemerkte Auswahl wird verwendet.</translation>
    </message>
    <message>
        <source>%1 songs; %2-separated %3 text, with a heading line.</source>
        <translation>%1 Songs; Trennzeichen: %2, Text in %3, mit Kopfzeile.</translation>
    </message>
    <message>
        <source>%1 songs; %2-separated %3 text, no heading line.</source>
        <translation>%1 Songs; Trennzeichen: %2, Text in %3, ohne Kopfzeile.</translation>
    </message>
    <message>
        <source>(stamp)</source>
        <translation>(Stempel)</translation>
    </message>
    <message>
        <source>Cut to %1 characters</source>
        <translation>Auf %1 Zeichen gekürzt</translation>
    </message>
    <message>
        <source>%1 holds UTF-16 text, which cannot be imported.</source>
        <translation>%1 enthält UTF-16-Text, der nicht importiert werden kann.</translation>
    </message>
</context>
</TS>
