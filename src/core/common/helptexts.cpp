#include "core/common/helptexts.h"

#include <QStringList>

namespace {

const QString Break = QStringLiteral("\r\n");

// Paragraphs separated by an empty line.
QString paragraphs(const QStringList& items)
{
    return items.join(Break + Break);
}

QString editorHelp()
{
    return paragraphs({
        QStringLiteral("  Create a new File  (more..PgDn)"),
        QStringLiteral("Spreadsheet empty - no records.") + Break +
            QStringLiteral("Boxes allowing input are yellow."),
        QStringLiteral("Change to number of picks and range required."),
        QStringLiteral("Title box: type the lottery name."),
        QStringLiteral("Auto Date Advanced:") + Break +
            QStringLiteral("Place a check mark beside each draw day. All other days should be "
                           "unchecked."),
        QStringLiteral("New row: type in start date of your draw data (Must be same as starting "
                       "checked day), type in draw numbers until all columns are filled."),
        QStringLiteral("Click 'Add Record' button, record will be moved to the database."),
        QStringLiteral("That's it!. Continue to add records to your database now or later by just "
                       "typing in the draw numbers. Date set automatically in 'New' for next "
                       "draw."),
        QStringLiteral("[/] Allow duplicates to be entered."),
        QStringLiteral("[/] Shows number of times each number drawn.") + Break +
            QStringLiteral("[ ] Shows number of draws since number last drawn. If not drawn yet, "
                           "then total number of draws."),
        QStringLiteral("Click 'Show Graph' for charts with numbers sorted and normal."),
        QStringLiteral("Click 'Delete All' to delete database file from memory."),
        QStringLiteral("Click 'Correct Record' to Sort or Insert, first click row for number to "
                       "Correct or Delete. Record will be shown in 'New' row, change, click Add "
                       "Record'. Commands not used disappear until task completed."),
        QStringLiteral("To save your database file return to main menu and click on 'Save File "
                       "to Disk'."),
        QStringLiteral("Load the Sample.LTO file with 'Open a File from Disk' and try out all the "
                       "features."),
        QStringLiteral("Game: for a game file or a new game, 'Start from' takes the rules of a "
                       "well-known game; 'Second pool' adds a bonus from the same drum or a drum "
                       "of its own (Powerball, stars, Superzahl, which may run from 0), its picks, "
                       "range and name. Its numbers are typed after the main ones in the New row "
                       "and counted in a grid of their own. 'Eras' lists the rules from each date "
                       "on; every draw is checked against the era of its date."),
        QStringLiteral("A .LTO database holds one pool of 1 to 60: keep a game with a second pool "
                       "or a wider range as a .drawwise game file."),
        QStringLiteral("For more detailed information press F1.") + Break +
            QStringLiteral("                 End"),
    });
}

QString extractHelp()
{
    return paragraphs({
        QStringLiteral("To view a group of records between any two dates, a new database is "
                       "created with records from the existing database."),
        QStringLiteral("Using the record numbers from beside the dates you want to include. Type "
                       "these record numbers in the yellow input boxes."),
        QStringLiteral("Click 'Extract Records' and the new file will be created and shown."),
        QStringLiteral("The new database will be titled 'Extracted' and if saving to disk is "
                       "named 'Extract.LTO'. It can be renamed."),
        QStringLiteral("This is to prevent you overwriting the original database file on disk if "
                       "the same name was retained for the new database."),
        QStringLiteral("The original database in memory is deleted."),
    });
}

QString pickHelp()
{
    static const char16_t* const paragraphs[] = {
        u"On startup uses the settings you specify in Personalize Settings. If a database is "
        u"loaded, uses its settings.",
        u"Can be tailored to any lottery by changing the numbers in the first two yellow boxes "
        u"by clicking on them.",
        u"In the first box type in the number of picks allowed in this lottery then press the "
        u"<Enter> key.",
        u"In the second box type the highest number in the lottery selection then press the "
        u"<Enter> key.",
        u"In the third box type in how many entries you wish to play in this lottery then press "
        u"the <Enter> key.",
        u"With the 'Full range of numbers in lottery' option button checked, click on the "
        u"'Calculate' button to display the computer generated random results.",
        u"To show the following selector control a database must be in use. Numbers are counted "
        u"and sorted from highest count (Left) to lowest (Right).",
        u"[/] Checked. Selects 'Database: Times numbers were drawn', which sorts the records by "
        u"the number of times each number was drawn from Left to Right. Any numbers that have "
        u"not been drawn yet = lowest number of times drawn.",
        u"[ ] Unchecked. Selects 'Database: No. draws since last drawn ', which sorts the "
        u"records according to the last time each number was drawn, Left to Right. Any numbers "
        u"that have not been drawn yet = total number of draws in database.",
        u"From a Database with data of winning sets, random picks can be made. Using 6/49 as an "
        u"example:",
        u"[/] 'Database: Times numbers were drawn'",
        u"'Sorted positions Left 1 to Right 25' option checked. Clicking 'Calculate' will "
        u"randomly pick 6 numbers from the specified sorted positions in the database. By "
        u"changing the Left to Right figures you can randomly pick from any section of the "
        u"sorted database. The difference between Left to Right must be greater than the number "
        u"of picks.",
        u"The 'Picked from numbers' box will show, from Left to Right the actual numbers from "
        u"which the picks were made.",
        u"On main menu click 'Show Graphs' then 'Show Sorted' to see the position of the sorted "
        u"numbers from Left to Right.",
        u"[/] Checked. 'Allow less than normal database picks' to override the normal database "
        u"setting and change 'Number of picks to select in the lottery' if you want a smaller "
        u"number of picks from the database to combine with lucky or favourite numbers.",
        u"Click 'Data' to open and select picks from combinations for Hot, Cold and Due numbers.",
        u"The 'Select All' button will pick each of the numbers in the lottery range and "
        u"randomly put them in the number of entry forms necessary to hold them. This means "
        u"that all winning numbers will be covered. Limit is 20 Rows. Scroll to see all rows.",
        u"Check 'Complete last set' beside 'Select All' to fill a last set left short (49 "
        u"numbers in sets of 6 leave one number for the ninth set) with numbers from the other "
        u"sets. These repeats are marked * in the grid and on the printout.",
        u"While the balls roll, click in the window or press <Esc> to show the sets at once. "
        u"Personalize Settings can turn the ball animation off.",
        u"Click 'To Printer' for a printout of the sets. Click 'Clear All' to clear results. "
        u"Click 'Calculate' to compute all combinations except 'Select All'.",
        u"Powerball takes two stages. Example: US Powerball. Six Powerball numbers are drawn "
        u"from two sets of numbers. 5 White balls are drawn from one set (1-49). 1 Red power "
        u"ball is drawn from a second set (1-42).",
        u"For draws ranging from 0 to ?, set the range from 1 to ? + 1 and use this last number "
        u"as substitute for number 0.",
        u"A game file with a drum of its own (US Powerball: 5 of 1-69 and 1 Powerball of 1-26) "
        u"gets "
        u"that drum picked too: a set reads 5 17 22 41 60 + 9, and the drum's numbers show in "
        u"columns of their own. Tick the drum's 'sorted position' box to pick them from a band "
        u"of its own statistics. A bonus drawn from the main drum is not picked.",
        u"Click 'Filters...' to ask that every set meets rules: a sum range, how many odd or low "
        u"numbers, the longest run of consecutive numbers, the most numbers in one decade, "
        u"numbers that must be in or out, not a past winning combination. The dialog shows how "
        u"many of all possible sets the filters keep. A filter changes which sets are played, "
        u"never the odds of any one of them: every set kept is as likely to win as any other.",
        u"Click 'Keep as ticket' to add the sets on show to the game's ticket book, with the "
        u"first draw date, the number of draws and the cost per set per draw. Tickets live in a "
        u"game file (.drawwise); save a .LTO database as a game file first.",
    };
    const QString breaks = QStringLiteral("\r\n\r\n");
    QString text =
        QString(50, QLatin1Char(' ')) + QStringLiteral("How to use Pick-a-Winner") + breaks;
    for (const char16_t* paragraph : paragraphs)
        text += QString::fromUtf16(paragraph) + breaks;
    text += QString(70, QLatin1Char(' ')) + QStringLiteral("End");
    return text;
}

QString hotColdHelp()
{
    static const char* const paragraphs[] = {
        "Graphs show results for period selected in 'Pick from last [?] draws'.",
        "Hot graph shows 10 of the most frequent numbers drawn at bottom with number of times "
        "drawn on left.",
        "Cold graph shows 10 of the least frequent numbers drawn at bottom with number of times "
        "drawn on left.",
        "Due graph shows 10 numbers according to the last time each were drawn at bottom with "
        "number of draws since last drawn on left, not limited to the period selected.",
        "With a 6/49 database starts up set to draw 2 numbers from Hot,  2 from Cold and 2 from "
        "Due numbers when 'Calculate' clicked. Can be set to any combination.",
        "Example: Hot = 0, Cold = 0 and Due = 6.  Or pick less than 6 numbers to combine with "
        "favorate numbers.",
        "Set 'Number of sets to play' to sets required.",
        "Click 'To Printer' for a printout of the sets.",
    };
    QString help;
    for (const char* paragraph : paragraphs)
        help += QLatin1String(paragraph) + QStringLiteral("\n\n");
    help += QStringLiteral("\n") + QString(45, QLatin1Char(' ')) + QStringLiteral("End");
    return help;
}

QString checkWinnersHelp()
{
    const QString gap = QStringLiteral("\n\n");
    return QString(50, QLatin1Char(' ')) + QStringLiteral("How to use Check Winners") + gap +
           QStringLiteral("Pre-programmed on startup to search through each record in the database "
                          "for all numbers, with a minimum of 3, that match those entered in all "
                          "the 'Enter all numbers to check'  yellow input boxes.") +
           gap +
           QStringLiteral("Change the 'Search each record for minimum matches of'  input box to "
                          "whatever minimum number of matches you require. In 'Enter all numbers "
                          "to check ' boxes type in the numbers to check. Click 'Check Numbers'.") +
           gap +
           QStringLiteral("Each record in which a match is found will be displayed in the "
                          "spreadsheet with the Database record number, date and the original "
                          "position in which the numbers were drawn. 'No matches' message if none "
                          "found. ") +
           gap +
           QStringLiteral(
               "Can be used in various ways to display numbers. Example: to find numbers "
               "drawn in the first position.") +
           gap +
           QStringLiteral("Set the 'Search each record for minimum matches of'  to 1 and in the "
                          "'Enter all numbers to check'  input box enter 6 - leave other boxes "
                          "empty. All records where 6 was drawn will be shown.");
}

QString moneySheetHelp()
{
    const QString paragraphs[] = {
        QStringLiteral("Load Sample.INV to try out the various features. Click the Open File "
                       "button to load it from disk."),
        QStringLiteral("To start new file, click on the spreadsheet, choose cell by clicking on "
                       "it or use arrow keys; Tab and Shift+Tab move along the rows. Selected "
                       "Cell will show dotted line around it, type in your data. Delete an entry "
                       "with the Backspace key."),
        QStringLiteral("Type a description in the first column and values in the second column. "
                       "I use a negative amount for tickets bought and a positive amount for "
                       "Winnings. If Total shows a positive amount it means I am ahead."),
        QStringLiteral("Enter the exact words Sub Total in first column, nothing in second "
                       "column, at the end of each group where you want it to appear. The Sub "
                       "Total amount will be the sum of all amounts between the previous Sub "
                       "Total if one exists."),
        QStringLiteral("Empty rows are not allowed, for a blank row enter a space in column one. "
                       "(It's no longer empty). To remove a row, delete all entries in that row "
                       "then Calculate."),
        QStringLiteral("Column two will only accept figures, the minus sign and the period key "
                       "as the decimal separator. Description or Values can be changed at any "
                       "time."),
        QStringLiteral("To insert a row, click the row where it is required then the Insert "
                       "Blank Line button, OK. The line numbers stand at the left of the sheet."),
        QStringLiteral("You must Calculate after any changes, to reformat the spreadsheet and "
                       "update the Total."),
        QStringLiteral("To save the file to disk, click Save File button and give the file a "
                       "name."),
    };
    QString help;
    for (const QString& paragraph : paragraphs)
        help += paragraph + QStringLiteral("\n\n");
    return help + QString(70, QLatin1Char(' ')) + QStringLiteral("End");
}

} // namespace

QString helpText(HelpText window)
{
    QString text;
    switch (window) {
    case HelpText::Editor:
        text = editorHelp();
        break;
    case HelpText::Extract:
        text = extractHelp();
        break;
    case HelpText::Pick:
        text = pickHelp();
        break;
    case HelpText::HotCold:
        text = hotColdHelp();
        break;
    case HelpText::CheckWinners:
        text = checkWinnersHelp();
        break;
    case HelpText::MoneySheet:
        text = moneySheetHelp();
        break;
    }
    return text.remove(QLatin1Char('\r'));
}
