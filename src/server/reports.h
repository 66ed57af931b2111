#pragma once

#include <QStringList>
#include <QVariantList>

#include <memory>

namespace stok {
class Database;
class ProcedureArgs;
} // namespace stok

namespace stok::server {

// The period report procedures: the four trade reports, the sales order
// report and the seven production and correction reports. Each returns one
// row per document line, in runs of the chosen report kind's grouping column.
void registerReportProcedures();

// The rows a report procedure returns for these arguments, read one at a
// time through a cursor instead of all at once: for a report too long to
// hold (bench_reports). Reads outside a procedure's transaction.
class ReportCursor final
{
public:
    // Throws DatabaseError for a procedure that is not a report, or arguments
    // it refuses.
    ReportCursor(Database &db, const ProcedureArgs &args);
    ~ReportCursor();

    QStringList columns() const;
    // False after the last row.
    bool next(QVariantList &row);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace stok::server
