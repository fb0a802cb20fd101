// What an export sets on the grid's options from the user's choices, and what one
// export leaves for the next within a run.
#include "music/ExportSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(ExportSettings, OptionsATypeLeavesAloneCarryOverToTheNextExport) {
    struct Step {
        int type;
        bool altRows;
        // Options after the export:
        GridExportOptions::Type exportType;
        QChar delimiter;
        bool quoted;
        bool alternating;
    };
    // The grid starts with text, ",", quoting on, alternate rows on.
    const Step steps[] = {
        {1, false, GridExportOptions::Type::Sylk, ',', true, true},
        {3, false, GridExportOptions::Type::Text, '\t', false, true},
        {0, false, GridExportOptions::Type::Html, '\t', false, false},
        {1, true, GridExportOptions::Type::Sylk, '\t', false, false},
        {2, true, GridExportOptions::Type::Text, ',', true, false},
        {0, true, GridExportOptions::Type::Html, ',', true, true},
        {-1, false, GridExportOptions::Type::Html, ',', true, true}, // no type: type untouched
    };
    GridExportOptions options;
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(++n);
        ExportSettings settings;
        settings.LastType = s.type;
        settings.AltRowColor = s.altRows;
        settings.applyTo(options, QStringLiteral("out"));
        EXPECT_EQ(options.ExportType, s.exportType);
        EXPECT_EQ(options.Delimiter, s.delimiter);
        EXPECT_EQ(options.DblQuoteFields, s.quoted);
        EXPECT_EQ(options.ShowAlternating, s.alternating);
    }
}

TEST(ExportSettings, EveryExportSetsFileTitleBorderAndParts) {
    GridExportOptions options;
    ExportSettings settings;
    settings.LastType = 3;
    settings.LastTitle = QStringLiteral("Kept although not shown");
    settings.NoGridLines = true; // no effect on text, but set all the same
    settings.ShowRecNo = true;
    settings.ClipBrd = true;
    settings.applyTo(options, QStringLiteral("typed name"));
    EXPECT_EQ(options.FileName, "typed name");
    EXPECT_EQ(options.TitleName, "Kept although not shown");
    EXPECT_EQ(options.HTMLBorderWidth, 0);
    EXPECT_FALSE(options.ShowTitle);
    EXPECT_FALSE(options.ShowHeader);
    EXPECT_TRUE(options.ShowRecordNo);
    EXPECT_TRUE(options.Clipboard);
    settings.NoGridLines = false;
    settings.applyTo(options, QString());
    EXPECT_EQ(options.HTMLBorderWidth, 1);
}

} // namespace
