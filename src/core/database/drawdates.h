#pragma once

#include <QDate>

class DrawDatabase;

// Deleting a record dates it here so the date sort moves it past every real
// draw, where it is dropped.
inline const QDate DeletionMarker(2500, 2, 19);

// The date of the last record, invalid when there are no records or the
// last one has no date.
QDate lastDrawDate(const DrawDatabase& db);

// The date proposed for the next draw: the next marked weekday after the
// last record's date, wrapping into the next week (one draw day a week gives
// +7). With no marked day the step runs to the Saturday after the last draw.
// Without a dated last record the proposal is `today`.
QDate nextDrawDate(const DrawDatabase& db, QDate today);

// A database that has no dated record and no draw day yet gets today's
// weekday as its draw day. True when a day was marked.
bool markTodayIfNoDrawDay(DrawDatabase& db, QDate today);
