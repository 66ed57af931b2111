/*
 * Builds the receivables reports. For each report, one function calls a stored procedure into a
 * RowSet and another builds the Layout of bands, groups and fields that prints those rows.
 * registerReceivableReports ties each pair to a report name and its command-line arguments. The
 * column tables at the top fix both the printed heads and the left edge of every detail cell,
 * because heads() returns the edges that cell() and tableField() then use. Each layout function
 * sets the page first, since heading() and the widths read its content width. The ledger and the
 * statement share ledgerCall and LedgerQuery, and the statement's footer reuses the ageing heads.
 */
#include "reports/layouts/receivables.h"

#include "core/daterange.h"
#include "database/database.h"
#include "database/procedures.h"
#include "reports/layouts/bands.h"
#include "reports/layouts/firm.h"
#include "reports/layouts/reporttexts.h"

#include <QHash>

#include <iterator>
#include <stdexcept>

namespace stok::reports {

namespace {

// Inner margin in millimetres on each side of a cell, so a 9 mm column prints its text 7 mm wide.
constexpr qreal kPad = 1;
// Height of one detail row in millimetres; cell() gives every detail cell this height.
constexpr qreal kRow = 5.5;

// One column of a printed table: its head as a marked source text, its width in millimetres, and
// whether its text is right-aligned.
struct Column
{
    const char *title;
    qreal width;
    bool right = false;
};

// A4 portrait less 6.35 mm margins: 197.3 mm.
constexpr Column kDueColumns[] = {
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "NO."), 9, true},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "NO. NOTA"), 36},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "NO. SO"), 22},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "TANGGAL"), 21},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "HARI"), 12, true},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "JATUH TEMPO"), 27},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "NILAI"), 23, true},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "TERBAYAR"), 22, true},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "SISA"), 25.3, true}};

// Same A4 portrait width as kDueColumns: 21 + 41 + 38 + 27 + 27 + 9 + 34.3 = 197.3 mm, the last
// column taking the odd 0.3 mm.
constexpr Column kLedgerColumns[] = {
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Tanggal"), 21},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Keterangan"), 41},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "No. Bukti"), 38},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Debet"), 27, true},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Kredit"), 27, true},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "D/K"), 9},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Sisa"), 34.3, true}};

// A4 landscape less 6.35 mm margins: 284.3 mm.
constexpr Column kAgeingColumns[] = {
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Kode"), 22},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Nama Customer"), 52.3},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Belum Jatuh Tempo"), 35, true},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "1 - 30 Hari"), 35, true},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "31 - 60 Hari"), 35, true},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "61 - 90 Hari"), 35, true},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "> 90 Hari"), 35, true},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Total"), 35, true}};

// The amount columns of sp_umurpiutang, in the order of the heads above.
const char *const kAgeingAmounts[] = {"belumjatuhtempo", "umur1_30",    "umur31_60",
                                      "umur61_90",       "umurlebih90", "total"};

// The statement's columns also sum to 197.3 mm: 22 + 50 + 38 + 28 + 28 + 31.3.
constexpr Column kStatementColumns[] = {
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Tanggal"), 22},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Keterangan"), 50},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "No. Bukti"), 38},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Debet"), 28, true},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Kredit"), 28, true},
    {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Saldo"), 31.3, true}};

// Page setup for the due list, the ledger and the statement; the ageing report builds its own
// landscape page.
PageSetup portrait()
{
    return PageSetup::a4().withMargins(6.35, 6.35, 6.35, 6.35);
}

// Fills the page header with three centred lines at 0, 8 and 15 mm: the firm, the title and the
// period. The first and third are named so they can be reached by name later. Callers set the
// header's height after this call, and the lines need at least 20 mm of it.
void heading(Layout &layout, const QString &firmName, const QString &title, const QString &period)
{
    const qreal width = layout.page.contentWidth();
    Band &head = layout.pageHeader;
    head.text({0, 0, width, 7}, firmName)
        .named(QStringLiteral("firmName"))
        .points(14)
        .bold()
        .align(Qt::AlignHCenter);
    head.text({0, 8, width, 6}, title).points(12).bold().align(Qt::AlignHCenter);
    head.text({0, 15, width, 5}, period).named(QStringLiteral("period")).align(Qt::AlignHCenter);
}

// The column heads at `top`, in the font's size (points) when given; returns
// the left edges of the columns.
template <size_t N>
std::vector<qreal> heads(Band &band, const Column (&columns)[N], qreal top, qreal height,
                         qreal points = 0)
{
    // Each column's left edge is recorded before its width is added, so kDueColumns gives 0, 9,
    // 45, 67, 88, 100, 127, 150 and 172.
    std::vector<qreal> at;
    qreal x = 0;
    for (const Column &c : columns) {
        at.push_back(x);
        Element &e =
            band.text({x + kPad, top, c.width - 2 * kPad, height}, ReportTexts::tr(c.title)).bold();
        // Zero keeps the band's default size.
        if (points > 0)
            e.points(points);
        if (c.right)
            e.align(Qt::AlignRight);
        x += c.width;
    }
    return at;
}

// The rectangle of a detail cell in column i, inset by kPad and kRow high; for kDueColumns, i = 6
// gives {151, top, 21, 5.5}.
QRectF cell(const std::vector<qreal> &at, const Column *columns, size_t i, qreal top = 0)
{
    return {at[i] + kPad, top, columns[i].width - 2 * kPad, kRow};
}

// A detail field in column i, which the table shows under the column's head.
Element &tableField(Layout &layout, const std::vector<qreal> &at, const Column *columns, size_t i,
                    const QString &column, const QString &pattern = {})
{
    // The table entry and the detail field share the column name, head and pattern, and the
    // entries follow the order of the tableField calls.
    layout.table.push_back({column, ReportTexts::tr(columns[i].title), pattern, columns[i].width});
    return layout.detail.field(cell(at, columns, i), column, pattern);
}

RowSet byDay(Database &db, const char *procedure, const QDate &until)
{
    // The procedure gets the start of that day as its only parameter, Tanggal.
    ProcedureArgs a(QString::fromLatin1(procedure));
    a.set(u"Tanggal", until.startOfDay());
    return db.call(a);
}

} // namespace

RowSet dueSales(Database &db, const QDate &until)
{
    return byDay(db, "sp_selectjatuhtempodet", until);
}

RowSet dueCustomers(Database &db, const QDate &until)
{
    // Takes the same day parameter as dueSales but calls a different procedure.
    return byDay(db, "sp_selectjatuhtempo", until);
}

QString dueListPeriod(const QDate &until)
{
    return ReportTexts::tr("s/d tanggal : ") + until.toString(QStringLiteral("dd-MM-yyyy"));
}

// The due list: the heading, a two-level column head in a 13 mm box, a group per customer name,
// and one detail row per sale.
Layout dueListLayout(const QString &firmName, const QString &period)
{
    Layout layout;
    layout.page = portrait();
    const qreal width = layout.page.contentWidth();
    heading(layout, firmName, ReportTexts::tr("LAPORAN JATUH TEMPO / SALDO PIUTANG CUSTOMER "),
            period);
    Band &head = layout.pageHeader;
    // 36 mm covers the 22 mm heading plus the box from 22 to 35 mm.
    head.height = 36;
    head.box({0, 22, width, 13});
    // The column heads sit in the lower half of the box at 28.5 mm; the span titles above them go
    // at 22.5 mm.
    const std::vector<qreal> at = heads(head, kDueColumns, 28.5, 6);
    // Spans HARI and JATUH TEMPO: it starts at column 4's edge and is 12 + 27 = 39 mm wide.
    head.text({at[4] + kPad, 22.5, kDueColumns[4].width + kDueColumns[5].width, 6},
              ReportTexts::tr("PEMBAYARAN"))
        .bold()
        .align(Qt::AlignHCenter);
    // Spans the three amount columns, from column 6's edge to the right edge of the content.
    head.text({at[6] + kPad, 22.5, width - at[6] - 2 * kPad, 6}, ReportTexts::tr("TAGIHAN"))
        .bold()
        .align(Qt::AlignHCenter);

    // Groups the detail on namacust; the group header prints the label and then the name, both
    // bold.
    Group &customer = layout.addGroup(QStringLiteral("namacust"));
    customer.header.height = 7;
    customer.header.text({0, 0.5, 25, 6}, ReportTexts::tr("CUSTOMER :")).bold();
    customer.header.field({25, 0.5, width - 25, 6}, QStringLiteral("namacust")).bold();
    // The group column's table entry is added before the detail columns, so it comes first in the
    // table.
    layout.table.push_back({QStringLiteral("namacust"), ReportTexts::tr("CUSTOMER"), {}, 60});

    Band &detail = layout.detail;
    detail.height = kRow;
    // The running number is the printout's own, not the rows'.
    detail.count(cell(at, kDueColumns, 0), Scope::group(0)).align(Qt::AlignRight);
    tableField(layout, at, kDueColumns, 1, QStringLiteral("nobukti"));
    tableField(layout, at, kDueColumns, 2, QStringLiteral("noso"));
    tableField(layout, at, kDueColumns, 3, QStringLiteral("tanggalorder"),
               QStringLiteral("dd/mm/yyyy"));
    tableField(layout, at, kDueColumns, 4, QStringLiteral("hari")).align(Qt::AlignRight);
    tableField(layout, at, kDueColumns, 5, QStringLiteral("tglPembayaran"),
               QStringLiteral("dd/mm/yyyy"));
    // The three amounts fill columns 6 to 8 in this order, each with the ",0." pattern.
    const char *amounts[] = {"jmltagihan", "terbayar", "sisajmltagihan"};
    for (size_t i = 0; i < 3; ++i)
        tableField(layout, at, kDueColumns, 6 + i, QString::fromLatin1(amounts[i]),
                   QStringLiteral(",0."))
            .align(Qt::AlignRight);
    addPrintedFooter(layout);
    return layout;
}

namespace {

// The ledger and the statement take the same period and customer range.
RowSet ledgerCall(Database &db, QStringView procedure, const LedgerQuery &query)
{
    // requirePeriod runs before anything is sent to the database; the customer bounds are passed
    // on as given.
    requirePeriod(query.from, query.to);
    ProcedureArgs a(procedure);
    a.set(u"awal", query.from.startOfDay())
        .set(u"akhir", query.to.startOfDay())
        .set(u"awalCust", query.firstCustomer)
        .set(u"akhirCust", query.lastCustomer);
    return db.call(a);
}

} // namespace

RowSet ledgerRows(Database &db, const LedgerQuery &query)
{
    return ledgerCall(db, u"sp_reportjatuhtempo", query);
}

QString ledgerPeriod(const LedgerQuery &query)
{
    const QString pattern = QStringLiteral("dd/MM/yyyy");
    return ReportTexts::tr("Periode = ") + query.from.toString(pattern) + QStringLiteral(" - ") +
           query.to.toString(pattern);
}

// Unlike the due list, the ledger's column heads are in the customer group header, so they repeat
// for each customer, and each customer starts a new page.
Layout ledgerLayout(const QString &firmName, const LedgerQuery &query)
{
    Layout layout;
    layout.page = portrait();
    const qreal width = layout.page.contentWidth();
    heading(layout, firmName, ReportTexts::tr("LAPORAN SALDO PIUTANG CUSTOMER"),
            ledgerPeriod(query));
    // 22 mm holds just the three heading lines.
    layout.pageHeader.height = 22;

    Group &customer = layout.addGroup(QStringLiteral("kodecust"));
    customer.startOnNewPage = true;
    Band &head = customer.header;
    // 39 mm: the four labelled lines up to 30 mm, then the column-head box from 31 to 38 mm.
    head.height = 39;
    const char *labels[] = {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Kode Customer"),
                            QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Nama Customer"),
                            QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Alamat"),
                            QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Batas Plafond")};
    // Alamat gets 12 mm, or two lines, so Batas Plafond starts at 24 rather than 18.
    const qreal tops[] = {0, 6, 12, 24};
    for (size_t i = 0; i < 4; ++i) {
        head.text({0, tops[i], 30, 6}, ReportTexts::tr(labels[i]));
        head.text({30, tops[i], 4, 6}, QStringLiteral(":"));
    }
    head.field({34, 0, 60, 6}, QStringLiteral("kodecust"));
    head.field({34, 6, width - 34, 6}, QStringLiteral("namacust"));
    // Multi-line, in a 12 mm field that fills the gap before the next label.
    head.field({34, 12, width - 34, 12}, QStringLiteral("alamat")).multiLine();
    head.field({34, 24, 60, 6}, QStringLiteral("plafond"), QStringLiteral("Rp ,0.00"));
    // Assigned before the tableField calls below, which append to it; assigning it afterwards
    // would drop the detail columns from the table.
    layout.table = {
        {QStringLiteral("kodecust"), ReportTexts::tr(labels[0]), {}, 30},
        {QStringLiteral("namacust"), ReportTexts::tr(labels[1]), {}, 60},
        {QStringLiteral("alamat"), ReportTexts::tr(labels[2]), {}, 60},
        {QStringLiteral("plafond"), ReportTexts::tr(labels[3]), QStringLiteral("Rp ,0.00"), 34}};
    // The running balance (Sisa) is the printout's sum, not a column of the rows.
    head.box({0, 31, width, 7});
    const std::vector<qreal> at = heads(head, kLedgerColumns, 31.5, 6);

    Band &detail = layout.detail;
    detail.height = kRow;
    tableField(layout, at, kLedgerColumns, 0, QStringLiteral("tanggal"),
               QStringLiteral("dd/mm/yyyy"));
    tableField(layout, at, kLedgerColumns, 1, QStringLiteral("keterangan"));
    tableField(layout, at, kLedgerColumns, 2, QStringLiteral("nobukti"));
    tableField(layout, at, kLedgerColumns, 3, QStringLiteral("debet"), QStringLiteral(",0.00"))
        .align(Qt::AlignRight);
    tableField(layout, at, kLedgerColumns, 4, QStringLiteral("kredit"), QStringLiteral(",0.00"))
        .align(Qt::AlignRight);
    tableField(layout, at, kLedgerColumns, 5, QStringLiteral("DK"));
    // The running balance starts again with every customer.
    detail
        .sum(cell(at, kLedgerColumns, 6), QStringLiteral("sisa"), Scope::group(0),
             QStringLiteral(",0.00"))
        .named(QStringLiteral("runningBalance"))
        .align(Qt::AlignRight);

    Band &foot = customer.footer;
    foot.height = 8;
    foot.line({0, 0.5}, {width, 0.5});
    // The label spans columns 0 to 2 (at[3] = 21 + 41 + 38 = 100 mm), so the totals line up under
    // Debet and Kredit.
    foot.text({0, 1.5, at[3], 6}, ReportTexts::tr("Saldo Piutang Hingga Tanggal ") +
                                      query.to.toString(QStringLiteral("dd/MM/yyyy")))
        .named(QStringLiteral("balanceUntil"))
        .bold();
    const char *sums[] = {"debet", "kredit"};
    // Totals of debet and kredit in columns 3 and 4, scoped to the customer group like the running
    // balance.
    for (size_t i = 0; i < 2; ++i)
        foot.sum(cell(at, kLedgerColumns, 3 + i, 1.5), QString::fromLatin1(sums[i]),
                 Scope::group(0), QStringLiteral(",0.00"))
            .bold()
            .align(Qt::AlignRight);
    // The same sum of sisa as the running balance, taken over the whole customer group and shown
    // in the same column.
    foot.sum(cell(at, kLedgerColumns, 6, 1.5), QStringLiteral("sisa"), Scope::group(0),
             QStringLiteral(",0.00"))
        .bold()
        .align(Qt::AlignRight);
    addPrintedFooter(layout);
    return layout;
}

RowSet ageingRows(Database &db, const QDate &asOf, const QString &firstCustomer,
                  const QString &lastCustomer)
{
    // An invalid date, such as the one isoDate gives for a missing --as-of, throws before the
    // database is called. The customer codes are not checked.
    if (!asOf.isValid())
        throw std::invalid_argument("no date to age the receivables at");
    ProcedureArgs a(u"sp_umurpiutang");
    a.set(u"Tanggal", asOf.startOfDay())
        .set(u"awalCust", firstCustomer)
        .set(u"akhirCust", lastCustomer);
    return db.call(a);
}

Layout ageingLayout(const QString &firmName, const QDate &asOf)
{
    Layout layout;
    // Landscape, so the eight ageing columns fit their 284.3 mm.
    layout.page = PageSetup::a4(QPageLayout::Landscape).withMargins(6.35, 6.35, 6.35, 6.35);
    const qreal width = layout.page.contentWidth();
    heading(layout, firmName, ReportTexts::tr("LAPORAN UMUR PIUTANG CUSTOMER"),
            ReportTexts::tr("Per tanggal : ") + asOf.toString(QStringLiteral("dd/MM/yyyy")));
    Band &head = layout.pageHeader;
    // 29 mm: the 22 mm heading plus the 7 mm box.
    head.height = 29;
    head.box({0, 22, width, 7});
    // The buckets' heads are the widest words of the line.
    const std::vector<qreal> at = heads(head, kAgeingColumns, 22.5, 6, 8);

    Band &detail = layout.detail;
    detail.height = kRow;
    tableField(layout, at, kAgeingColumns, 0, QStringLiteral("kodecust"));
    tableField(layout, at, kAgeingColumns, 1, QStringLiteral("namacust"));
    Band &summary = layout.summary;
    summary.height = 8;
    summary.line({0, 0.5}, {width, 0.5});
    // GRAND TOTAL spans the code and name columns: at[2] = 22 + 52.3 = 74.3 mm.
    summary.text({0, 1.5, at[2], 6}, ReportTexts::tr("GRAND TOTAL")).bold();
    // Amount i goes to column 2 + i, so the six amounts fill columns 2 to 7, the last of the
    // eight.
    for (size_t i = 0; i < std::size(kAgeingAmounts); ++i) {
        const QString column = QString::fromLatin1(kAgeingAmounts[i]);
        tableField(layout, at, kAgeingColumns, 2 + i, column, QStringLiteral(",0.00"))
            .align(Qt::AlignRight);
        // Each amount column also gets a report-wide sum in the summary band, so the grand totals
        // cover every customer in the rows.
        summary
            .sum(cell(at, kAgeingColumns, 2 + i, 1.5), column, Scope::report(),
                 QStringLiteral(",0.00"))
            .bold()
            .align(Qt::AlignRight);
    }
    addPrintedFooter(layout);
    return layout;
}

RowSet statementRows(Database &db, const LedgerQuery &query)
{
    return ledgerCall(db, u"sp_rekeningpiutang", query);
}

// Built like the ledger layout, but with no plafond line and no D/K column, and with an ageing box
// under each customer's closing balance.
Layout statementLayout(const QString &firmName, const LedgerQuery &query)
{
    Layout layout;
    layout.page = portrait();
    const qreal width = layout.page.contentWidth();
    heading(layout, firmName, ReportTexts::tr("REKENING PIUTANG CUSTOMER"), ledgerPeriod(query));
    layout.pageHeader.height = 22;
    // The period's end in dd/MM/yyyy, used in both footer captions.
    const QString end = query.to.toString(QStringLiteral("dd/MM/yyyy"));

    Group &customer = layout.addGroup(QStringLiteral("kodecust"));
    customer.startOnNewPage = true;
    Band &head = customer.header;
    // 33 mm: three labelled lines up to 24 mm, then the head box from 25 to 32 mm.
    head.height = 33;
    const char *labels[] = {QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Kode Customer"),
                            QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Nama Customer"),
                            QT_TRANSLATE_NOOP("stok::reports::ReportTexts", "Alamat")};
    const qreal tops[] = {0, 6, 12};
    for (size_t i = 0; i < 3; ++i) {
        head.text({0, tops[i], 30, 6}, ReportTexts::tr(labels[i]));
        head.text({30, tops[i], 4, 6}, QStringLiteral(":"));
    }
    head.field({34, 0, 60, 6}, QStringLiteral("kodecust"));
    head.field({34, 6, width - 34, 6}, QStringLiteral("namacust"));
    head.field({34, 12, width - 34, 12}, QStringLiteral("alamat")).multiLine();
    // Only the code and name go into the table here, while the address stays in the printed
    // header. This is assigned before the tableField calls, which append to it.
    layout.table = {{QStringLiteral("kodecust"), ReportTexts::tr(labels[0]), {}, 30},
                    {QStringLiteral("namacust"), ReportTexts::tr(labels[1]), {}, 60}};
    head.box({0, 25, width, 7});
    const std::vector<qreal> at = heads(head, kStatementColumns, 25.5, 6);

    Band &detail = layout.detail;
    detail.height = kRow;
    tableField(layout, at, kStatementColumns, 0, QStringLiteral("tanggal"),
               QStringLiteral("dd/mm/yyyy"));
    tableField(layout, at, kStatementColumns, 1, QStringLiteral("keterangan"));
    tableField(layout, at, kStatementColumns, 2, QStringLiteral("nobukti"));
    tableField(layout, at, kStatementColumns, 3, QStringLiteral("debet"), QStringLiteral(",0.00"))
        .align(Qt::AlignRight);
    tableField(layout, at, kStatementColumns, 4, QStringLiteral("kredit"), QStringLiteral(",0.00"))
        .align(Qt::AlignRight);
    // The balance after each row: the rows' effects so far, from the opening.
    detail
        .sum(cell(at, kStatementColumns, 5), QStringLiteral("sisa"), Scope::group(0),
             QStringLiteral(",0.00"))
        .named(QStringLiteral("runningBalance"))
        .align(Qt::AlignRight);

    // The closing balance, then the same amount by age at the period's end.
    Band &foot = customer.footer;
    // 28 mm: the closing balance line up to 7.5 mm, the ageing caption at 10 mm, and the 12 mm box
    // from 16 to 28 mm.
    foot.height = 28;
    foot.line({0, 0.5}, {width, 0.5});
    // The caption spans columns 0 to 4, up to at[5] = 166 mm, leaving room for the balance column.
    foot.text({0, 1.5, at[5], 6}, ReportTexts::tr("Saldo Akhir per ") + end).bold();
    foot.sum(cell(at, kStatementColumns, 5, 1.5), QStringLiteral("sisa"), Scope::group(0),
             QStringLiteral(",0.00"))
        .named(QStringLiteral("closingBalance"))
        .bold()
        .align(Qt::AlignRight);
    foot.text({0, 10, width, 6}, ReportTexts::tr("Umur Piutang per ") + end).bold();
    // Six equal buckets across the content width; on 197.3 mm each is about 32.9 mm wide.
    const qreal bucketWidth = width / 6;
    // These field names pair with the heads kAgeingColumns[2] to [7]; the last is umurtotal, not
    // the total of kAgeingAmounts.
    const char *const aged[] = {"belumjatuhtempo", "umur1_30",    "umur31_60",
                                "umur61_90",       "umurlebih90", "umurtotal"};
    foot.box({0, 16, width, 12});
    for (size_t i = 0; i < std::size(aged); ++i) {
        // Bucket i starts at i bucket widths; its head goes at 16.5 mm in 8 points and its value
        // at 22 mm, both inset by kPad.
        const qreal x = bucketWidth * qreal(i);
        foot.text({x + kPad, 16.5, bucketWidth - 2 * kPad, 5},
                  ReportTexts::tr(kAgeingColumns[2 + i].title))
            .points(8)
            .bold()
            .align(Qt::AlignRight);
        foot.field({x + kPad, 22, bucketWidth - 2 * kPad, 5}, QString::fromLatin1(aged[i]),
                   QStringLiteral(",0.00"))
            .align(Qt::AlignRight);
    }
    addPrintedFooter(layout);
    return layout;
}

// The braces are evaluated in order, so the layout is built before the rows are fetched.
Report statementReport(Database &db, const QString &firmName, const LedgerQuery &query)
{
    return {ReportTexts::tr("REKENING PIUTANG CUSTOMER"), statementLayout(firmName, query),
            statementRows(db, query)};
}

namespace {

// The values of a report's options, already checked against its arguments.
QHash<QString, QString> optionValues(const QStringList &args)
{
    // Reads args as option and value pairs, so {"--as-of", "2007-03-31"} maps --as-of to that
    // date. A trailing option with no value is dropped, and a repeated option keeps its last
    // value.
    QHash<QString, QString> out;
    for (qsizetype i = 0; i + 1 < args.size(); i += 2)
        out.insert(args[i], args[i + 1]);
    return out;
}

QDate isoDate(const QString &text)
{
    // Gives an invalid QDate for empty or malformed text, and that date is passed on as it is.
    return QDate::fromString(text, Qt::ISODate);
}

} // namespace

void registerReceivableReports(ReportRegistry &registry)
{
    using Type = ReportArgument::Type;
    // Options are named; a missing --customer or --last-customer gives an empty code.
    registry.add(
        {QStringLiteral("ageing"),
         QStringLiteral("Laporan Umur Piutang"),
         [](Database &db, const QStringList &args) -> Report {
             const QHash<QString, QString> o = optionValues(args);
             const QDate asOf = isoDate(o.value(QStringLiteral("--as-of")));
             return {ReportTexts::tr("LAPORAN UMUR PIUTANG CUSTOMER"),
                     ageingLayout(firmName(db), asOf),
                     ageingRows(db, asOf, o.value(QStringLiteral("--customer")),
                                o.value(QStringLiteral("--last-customer")))};
         },
         {{.name = QStringLiteral("--as-of"), .type = Type::Date},
          {.name = QStringLiteral("--customer"), .value = QStringLiteral("CODE"), .optional = true},
          {.name = QStringLiteral("--last-customer"),
           .value = QStringLiteral("CODE"),
           .optional = true}}});
    registry.add({QStringLiteral("statement"),
                  QStringLiteral("Rekening Piutang Customer"),
                  [](Database &db, const QStringList &args) -> Report {
                      const QHash<QString, QString> o = optionValues(args);
                      const QString first = o.value(QStringLiteral("--customer"));
                      // One customer, or the range up to the last one.
                      const LedgerQuery q{isoDate(o.value(QStringLiteral("--from"))),
                                          isoDate(o.value(QStringLiteral("--to"))), first,
                                          o.value(QStringLiteral("--last-customer"), first)};
                      return statementReport(db, firmName(db), q);
                  },
                  {{.name = QStringLiteral("--customer"), .value = QStringLiteral("CODE")},
                   {.name = QStringLiteral("--from"), .type = Type::Date},
                   {.name = QStringLiteral("--to"), .type = Type::Date},
                   {.name = QStringLiteral("--last-customer"),
                    .value = QStringLiteral("CODE"),
                    .optional = true}}});
    registry.add({QStringLiteral("jatuh-tempo"),
                  QStringLiteral("Jatuh Tempo Pembayaran / Saldo Piutang Customer"),
                  [](Database &db, const QStringList &args) -> Report {
                      // Exactly one positional date is allowed; args.value(0) gives an empty
                      // string when none is given, and so an invalid date.
                      const QDate until = QDate::fromString(args.value(0), Qt::ISODate);
                      if (args.size() != 1 || !until.isValid())
                          throw std::invalid_argument("arguments: DATE (yyyy-MM-dd)");
                      // Prints the per-sale rows of dueSales, grouped by the layout on namacust.
                      return {QStringLiteral("LAPORAN JATUH TEMPO / SALDO PIUTANG CUSTOMER"),
                              dueListLayout(firmName(db), dueListPeriod(until)),
                              dueSales(db, until)};
                  },
                  {{.name = QStringLiteral("UNTIL"), .type = ReportArgument::Type::Date}}});
    registry.add(
        {QStringLiteral("saldo-piutang"),
         QStringLiteral("Laporan Saldo Piutang Customer"),
         [](Database &db, const QStringList &args) -> Report {
             // The query is built with args.value, which gives empty strings for missing
             // positions, and is checked only afterwards: two to four arguments, and both dates
             // valid.
             LedgerQuery q{QDate::fromString(args.value(0), Qt::ISODate),
                           QDate::fromString(args.value(1), Qt::ISODate), args.value(2),
                           args.value(3)};
             if (args.size() < 2 || args.size() > 4 || !q.from.isValid() || !q.to.isValid())
                 throw std::invalid_argument(
                     "arguments: FROM and TO date (yyyy-MM-dd), optionally FROM and TO customer");
             return {QStringLiteral("LAPORAN SALDO PIUTANG CUSTOMER"),
                     ledgerLayout(firmName(db), q), ledgerRows(db, q)};
         },
         {{.name = QStringLiteral("FROM"), .type = ReportArgument::Type::Date},
          {.name = QStringLiteral("TO"), .type = ReportArgument::Type::Date},
          {.name = QStringLiteral("FIRST-CUSTOMER"), .optional = true},
          {.name = QStringLiteral("LAST-CUSTOMER"), .optional = true}}});
}

} // namespace stok::reports
