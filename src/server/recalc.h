#pragma once

#include "core/goodskinds.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace stok {
class Database;
}

namespace stok::server {

// One month of a recalculation range.
struct Period
{
    int month = 0;
    int year = 0;
    friend bool operator==(const Period &, const Period &) = default;
};

// The months from `from` to `to`, both included, in calendar order (after
// December comes January of the next year); none when `to` is before `from`.
std::vector<Period> recalcMonths(Period from, Period to);

// The goods kinds in the order a month is recalculated: components before
// the goods made of them, so production is valued from recalculated material.
const std::vector<GoodsKind> &recalcKinds();

// The kind number the recalculation procedures take (tipebrg): 0 base goods,
// 1 level I, 2 level II, 3 finished goods.
int recalcKindNumber(GoodsKind kind);
std::optional<GoodsKind> recalcKindOf(qint64 number);

// Readies a month of one kind for the per-item recalculation: a month-1 row
// takes last year's closing per warehouse as its opening when last year has
// rows, and the month's document movements are set to 0. `item` empty: all.
void prepareRecalc(Database &db, GoodsKind kind, Period period, const QString &item = {});

// Items done so far and how many the step has.
using RecalcProgress = std::function<void(int done, int total)>;

// Rebuilds the month's stock rows of one item (`item` empty: every item with
// rows or document lines in the month) from the document lines: movements,
// values, each line's HPP and posting record, and the average cost on the
// goods master, by the posting engine's rule in date and entry order.
// Returns the number of items done. Runs in the caller's transaction.
int recalcItems(Database &db, GoodsKind kind, Period period, const QString &item = {},
                const RecalcProgress &progress = {});

// Which items a pass over a whole kind replays. Every statement that posts
// into a stock row sets its HITUNG to 0, and every pass sets the rows of the
// items it did to 1: Changed replays only the items with a row at 0. All
// replays every item with lines or rows, for data changed other than
// through the posting procedures.
enum class RecalcScope { Changed, All };

// One month of one kind in one transaction: the same result as
// prepareRecalc followed by recalcItems for every item (Changed: for those
// that need it).
int recalcMonthKind(Database &db, GoodsKind kind, Period period,
                    const RecalcProgress &progress = {}, RecalcScope scope = RecalcScope::Changed);

// One goods kind over the months of one year.
struct RecalcStep
{
    GoodsKind kind = GoodsKind::Dasar;
    Period from;
    Period to;
};

// The steps that recalculate the months from `from` to `to`: kind by kind
// in recalcKinds() order, each kind year by year. Components never depend
// on the goods made of them, so a kind's whole range before the next kind
// gives what month by month gives.
std::vector<RecalcStep> recalcSteps(Period from, Period to);

// One step in one transaction: the same result as recalcMonthKind for each
// of its months in turn, with a few statements for the whole step. Returns
// the number of items done; progress counts them. Changed: the items with a
// row of the step's year up to its last month posted into since the last
// recalculation, none read when there are none.
int recalcStep(Database &db, const RecalcStep &step, const RecalcProgress &progress = {},
               RecalcScope scope = RecalcScope::Changed);

// Replays one item's lines of `fromYear` and of every later year it has
// rows in, as a recalculation of those years does (each year opening with
// the one before's closing); from an earlier year where `fromYear` opens
// with no stock, so that its average is known. Runs in the caller's
// transaction.
void replayItem(Database &db, GoodsKind kind, const QString &item, int fromYear);

// sp_proseshitungulangprep and sp_proseshitungulang.
void registerRecalc();

} // namespace stok::server
