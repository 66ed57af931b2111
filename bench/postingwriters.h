#pragma once

#include "database/database.h"

#include <QString>

namespace stok::bench {

// Several workstations posting at once: processes of the bench itself, each
// with its own connection, post purchase and sales lines ("I", "U", "D")
// into the same few documents on the same few goods through the line
// procedures, as the document windows do.
struct WriterOptions
{
    int writers = 0;
    int lines = 0; // calls per writer
    // A PostgreSQL cluster the bench stops and starts while the writers
    // post (its data folder; empty: none), `restarts` times.
    QString pgData;
    int restarts = 2;
};

struct WriterResult
{
    double linesPerSecond = 0; // calls that succeeded, over the time from the first start
    int errors = 0;            // calls that failed
    int unclearErrors = 0;     // of those, the ones whose message did not say the database was away
    int died = 0;              // writers that did not end normally
    int lost = 0;              // lines not as their writer last saw them committed
    int totalsWrong = 0;       // headers whose total is not the sum of their lines
    int stockWrong = 0;        // stock movements their lines do not account for
    int duplicateNumbers = 0;  // document numbers or lines stored twice
    int restarts = 0;          // server stops and starts done during the load
};

// Sets the shared documents up on `db`, runs the writers against `url` and
// checks what they left.
WriterResult runWriters(Database &db, const ConnectionUrl &url, const WriterOptions &options);

// The writer process: `--writer N --url URL --lines L`. Returns its exit code.
int writerMain(const QStringList &args);

} // namespace stok::bench
