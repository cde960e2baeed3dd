#pragma once

#include "core/common/result.h"
#include "core/database/drawdatabase.h"

#include <QDate>
#include <QStringList>

class Game;
class GameEdit;

// The editor's operations on the draws of a game, with the catalogue
// messages they have always given. Each tells what it changed to a
// GameEdit, which undo takes back.

// The editor's New row as typed: its date and the texts of the visible
// number boxes, one per main pick, then those of the second pool.
struct NewRow {
    QDate date;
    QStringList numbers;
    QStringList second;
};

// The checks of "&Add Record" before anything else: 36 when the first box
// is empty or 0, 37 when two boxes hold the same number and duplicates are
// not allowed.
Status checkEntry(const NewRow& row, int pickCount, bool allowDuplicates);

// Every visible box in order: 29 empty, 5 (with the typed text) above
// `topNumber`, `zeroMessage` below 1.
Status checkNumbers(const NewRow& row, int pickCount, int topNumber, Message zeroMessage);

// A corrected or inserted draw may not be dated after the last draw: 39.
Status checkNotAfterLast(const Game& game, QDate date);

// Whether `refusal` names a fault of the New row itself, which the user
// corrects and tries again: a pending correction or insertion stays pending.
bool refusesNewRow(const Failure& refusal);

// The refusal of a draw past `drawLimit`, the most the file in memory
// holds: message 45 at the 2000 of a .LTO database.
Failure drawLimitFailure(int drawLimit);

// The row is checked against the era of its date: its count of main
// numbers and their range, then the second pool as checkDraw sees it (29
// for an empty box, else checkDraw's reason). A draw whose numbers repeat, allowed, makes the
// game lenient. A refused row leaves the game as it was.

// Adds the New row as a draw, in its date's place after the draws of that
// date (36, 37, 45, 30, 29, 5, 6).
Status appendDraw(Game& game, const NewRow& row, bool allowDuplicates, int drawLimit,
                  GameEdit& edit);

// Replaces date and numbers of draw `drawNumber` (from 1), which moves to
// its date's place (41, 36, 37, 30, 29, 5, 38, 39).
Status correctDraw(Game& game, int drawNumber, const NewRow& row, bool allowDuplicates,
                   GameEdit& edit);

// Adds the New row in its place by date, not after the last draw (36, 37,
// 45, 30, 29, 5, 38, 39).
Status insertDraw(Game& game, const NewRow& row, bool allowDuplicates, int drawLimit,
                  GameEdit& edit);

// Removes draw `drawNumber` (from 1; 41 when there is none).
Status deleteDraw(Game& game, int drawNumber, GameEdit& edit);

// Empties the draws and the title; the rules and draw days stay.
void deleteAllDraws(Game& game, GameEdit& edit);

// Draws low..high (from 1) of `game` as a game of their own with its rules
// and eras, titled "Extracted" (47, 43).
Result<Game> extractGame(const Game& game, int low, int high);

// The digits a record number of a game of `drawCount` draws takes: the four
// of a .LTO database's, more for a longer game.
int recordDigits(int drawCount);

// Range checks of the extract dialog's boxes: 43 naming the allowed range.
Status checkExtractLow(int value, int drawCount);
Status checkExtractHigh(int value, int low, int drawCount);

// Set-up changes of the editor: 27 / 28 outside the range (the highest
// number to `numberLimit`, the file's), 40 while draws exist.
Status checkPicks(int picks, int drawCount);
Status checkTopNumber(int topNumber, int drawCount, int numberLimit = MaxTopNumber);

// The current era drawing `picks` main numbers from 1 to `topNumber`, of a
// game without draws; a range smaller than the picks makes it lenient, as
// a database allowed.
Status setMainShape(Game& game, int picks, int topNumber, GameEdit& edit);
