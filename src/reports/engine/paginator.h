#pragma once

#include "reports/engine/document.h"

#include <functional>
#include <memory>

namespace stok::reports {

// Rows handed out one at a time, so a long report never holds them all.
class RowSource
{
public:
    virtual ~RowSource() = default;
    virtual QStringList columns() const = 0;
    // False when there are no more rows.
    virtual bool next(QVariantList &row) = 0;
};

// Reads the rows of `source` on a thread of its own, some batches ahead, so
// that the reading (a database's stepping, the rows' shaping) runs beside the
// laying out. From the first call of next() until this is gone the source is
// used by that thread alone: it must share nothing the caller uses meanwhile,
// its database connection included. What the source throws, next() throws
// after the rows read before it.
class ReadAhead final : public RowSource
{
public:
    explicit ReadAhead(RowSource &source);
    ~ReadAhead() override;
    ReadAhead(const ReadAhead &) = delete;
    ReadAhead &operator=(const ReadAhead &) = delete;
    QStringList columns() const override;
    bool next(QVariantList &row) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Takes each page as soon as it is laid out.
using PageSink = std::function<void(Page &&page)>;

// Lays the rows out into pages, running the layout's hooks in print order.
// Throws std::invalid_argument for a running sum of a group the layout lacks,
// and DatabaseError for a column the rows lack.
Document paginate(const Layout &layout, const RowSet &rows);

// The same from a stream of rows, each page handed to `sink` when it is done;
// only the rows of the current outermost group are held. Returns the number of pages.
int paginate(const Layout &layout, RowSource &rows, const PageSink &sink);

} // namespace stok::reports
