/*
 * Checks that every procedure writing a document line refuses bad input with its exact message and
 * leaves the database unchanged. lineProcedures() lists each procedure with a call it accepts and
 * the names of the parameters to spoil. The data slot turns each entry into rows holding a Change
 * to apply to that call. addFirm builds the firm the rows share: goods, a customer, composite
 * goods with one-line bills, stock to return, an April document per procedure and then the April
 * lock. The test slot dumps every table before the call and again after the refusal, and compares
 * the two dumps.
 */
#include "core/goodskinds.h"
#include "database/procedures.h"
#include "testdatabase.h"

#include <QTest>

#include <functional>
#include <map>
#include <memory>

using namespace stok;
using stok::test::TestDatabase;

namespace {

// Mid-March lies in an open month; every accepted call carries this date.
const QDateTime kDate(QDate(2007, 3, 15), QTime(0, 0));
// April 2007 is locked once the fixture has its April documents.
const QDateTime kLocked(QDate(2007, 4, 5), QTime(0, 0));
// Names base goods both as JenisBrg on lines and as TipeKodeBrg in the bills.
const QString kBase = QStringLiteral("Barang Dasar");

QString latin(const char *text)
{
    return QString::fromLatin1(text);
}

QVariant money(const char *text)
{
    // Dereferences the parse result unchecked, so only valid amount text may be passed.
    return QVariant::fromValue(*Fixed4::parse(latin(text)));
}

// One procedure that writes a document line: a call it accepts, and which
// of its parameters carry the date, a free text, an amount, the item and the
// warehouse (null: it has none).
struct LineProcedure
{
    // Names the data row; for shared procedures it is the procedure name, a space and the Kodet,
    // and the first word is split off later.
    const char *label;
    // Builds a fresh call each time, so a Change never alters the listed one.
    std::function<ProcedureArgs()> accepted;
    // Holds parameter names spelled as each procedure declares them; refusal messages quote them
    // back, so the spelling must match.
    const char *date;
    const char *text;
    const char *amount;
    const char *item;
    // Is null only for the packing list, and a null value also means the keys are spelled NOBUKTI
    // and URUT.
    const char *warehouse;
    bool vat;                   // takes a VAT mode ("ppn")
    const char *lockedDocument; // its document of locked April, line 1
};

ProcedureArgs tradeLine(const char *procedure, const char *kodet, const char *itemParam,
                        const char *item, const char *document, bool namesKind)
{
    ProcedureArgs a(latin(procedure));
    a.set(u"Choice", QStringLiteral("I"))
        .set(u"Kodet", latin(kodet))
        .set(u"NoBukti", latin(document))
        .set(u"Urut", 1)
        .set(latin(itemParam), latin(item))
        .set(u"Qnt", money("1"))
        .set(u"Satuan", QStringLiteral("PCS"))
        .set(u"Nosat", 1)
        .set(u"Harga", money("1000"))
        .set(u"Tanggal", kDate)
        .set(u"Keterangan", QStringLiteral("Uji"))
        .set(u"kodeCust", QStringLiteral("C01"))
        .set(u"Pemakai", QStringLiteral("SA"));
    if (namesKind)
        a.set(u"JenisBrg", kBase);
    return a;
}

ProcedureArgs correction(const char *procedure, const char *itemParam, const char *item)
{
    ProcedureArgs a(latin(procedure));
    a.set(u"Choice", QStringLiteral("I"))
        .set(u"NoBukti", QStringLiteral("KR1"))
        .set(u"Urut", 1)
        .set(latin(itemParam), latin(item))
        .set(u"Harga", money("1000"))
        .set(u"Nosat", 1)
        .set(u"Tanggal", kDate)
        .set(u"Keterangan", QStringLiteral("Opname"))
        .set(u"Pemakai", QStringLiteral("SA"))
        .set(u"qntIn", money("1"))
        .set(u"qntOut", money("0"));
    return a;
}

ProcedureArgs packingRow()
{
    // Adds a packing row to sale J1 for B1, with no TGLINPUT of its own; addFirm sets one for its
    // April row.
    ProcedureArgs a(u"sp_jualpackinglist");
    a.set(u"Choice", QStringLiteral("I"))
        .set(u"NOBUKTI", QStringLiteral("J1"))
        .set(u"KODEBRGJADI", QStringLiteral("B1"))
        .set(u"JenisBrg", kBase)
        .set(u"PACK", QStringLiteral("Dus"))
        .set(u"QNT", money("1"))
        .set(u"ISI", money("1"))
        .set(u"TOTAL", money("1"))
        .set(u"Harga", money("1000"));
    return a;
}

// The purchase return draws on P1, the sales return on J1.
const std::vector<LineProcedure> &lineProcedures()
{
    // The static vector is built once and walked in this order by addFirm and by
    // acceptedCallsPass. The amount parameter varies, so Qnt, Harga, qntIn and qntOut are each
    // checked somewhere. Each lockedDocument differs from its accepted document; the packing
    // list's JB5 is the April sale of sp_Jlr BL.
    static const std::vector<LineProcedure> all = {
        {"sp_Blr BL", [] { return tradeLine("sp_Blr", "BL", "KodeBrg", "B1", "PB1", true); },
         "Tanggal", "Keterangan", "Qnt", "KodeBrg", "KodeGdg", true, "PB5"},
        {"sp_Blr BR",
         [] {
             return tradeLine("sp_Blr", "BR", "KodeBrg", "B1", "RB1", true)
                 .set(u"NoPBL", QStringLiteral("P1"));
         },
         "Tanggal", "Keterangan", "Qnt", "KodeBrg", "KodeGdg", true, "RB5"},
        {"sp_Jlr BL", [] { return tradeLine("sp_Jlr", "BL", "KodeBrgJadi", "B1", "JB1", true); },
         "Tanggal", "Keterangan", "Harga", "KodeBrgJadi", "KodeGdg", true, "JB5"},
        {"sp_Jlr BR",
         [] {
             return tradeLine("sp_Jlr", "BR", "KodeBrgJadi", "B1", "RJ1", true)
                 .set(u"NoPnj", QStringLiteral("J1"));
         },
         "Tanggal", "Keterangan", "Qnt", "KodeBrgJadi", "KodeGdg", true, "RJ5"},
        {"sp_SO", [] { return tradeLine("sp_SO", "BL", "KodeBrgJadi", "B1", "SO1", true); },
         "Tanggal", "Keterangan", "Qnt", "KodeBrgJadi", "KodeGdg", true, "SO5"},
        {"sp_PrdBarangJadi",
         [] { return tradeLine("sp_PrdBarangJadi", "BL", "KodeBrgJadi", "J1", "PJ1", false); },
         "Tanggal", "Keterangan", "Qnt", "KodeBrgJadi", "KodeGdg", true, "PJ5"},
        {"sp_PrdBarangRakit1",
         [] { return tradeLine("sp_PrdBarangRakit1", "BL", "KodeBrgRakit1", "R1", "PR1", false); },
         "Tanggal", "Keterangan", "Qnt", "KodeBrgRakit1", "KodeGdg", true, "PR5"},
        {"sp_PrdBarangRakit2",
         [] { return tradeLine("sp_PrdBarangRakit2", "BL", "KodeBrgRakit2", "R2", "PS1", false); },
         "Tanggal", "Keterangan", "Qnt", "KodeBrgRakit2", "KodeGdg", true, "PS5"},
        {"sp_Koreksi", [] { return correction("sp_Koreksi", "KodeBrg", "B1"); }, "Tanggal",
         "Keterangan", "qntIn", "KodeBrg", "Kodegdg", false, "KB5"},
        {"sp_KoreksiBarangJadi",
         [] { return correction("sp_KoreksiBarangJadi", "KodeBrgJadi", "J1"); }, "Tanggal",
         "Keterangan", "qntOut", "KodeBrgJadi", "Kodegdg", false, "KJ5"},
        {"sp_KoreksiBarangRakit1",
         [] { return correction("sp_KoreksiBarangRakit1", "KodeBrgRakit1", "R1"); }, "Tanggal",
         "Keterangan", "qntIn", "KodeBrgRakit1", "Kodegdg", false, "KR5"},
        {"sp_KoreksiBarangRakit2",
         [] { return correction("sp_KoreksiBarangRakit2", "KodeBrgRakit2", "R2"); }, "Tanggal",
         "Keterangan", "Harga", "KodeBrgRakit2", "Kodegdg", false, "KS5"},
        {"sp_jualpackinglist", packingRow, "TGLINPUT", "PACK", "QNT", "KODEBRGJADI", nullptr, false,
         "JB5"},
    };
    return all;
}

const LineProcedure &lineProcedure(const QString &label)
{
    for (const LineProcedure &p : lineProcedures()) {
        if (label == latin(p.label))
            return p;
    }
    // qFatal aborts the whole run on an unknown label, so a mistyped label never reaches a
    // comparison.
    qFatal("no line procedure %s", qPrintable(label));
}

// Base goods B1 (units of 1, 12 and 144 pieces); J1, R1 and R2 each made
// of one B1. P1 bought 24 B1 and J1 sold 24; RB0 and RJ0 return 19 of each.
// Every procedure has a document in April (a return there takes one more
// piece), with a packing row on the April sale; then April is locked.
void addFirm(Database &db)
{
    // The units of 1, 12 and 144 pieces mean Nosat 2 picks the dozen, which the return rows rely
    // on.
    db.exec(QStringLiteral("insert into dbBarang(KODEBRG, NAMABRG, SAT_1, SAT_2, SAT_3, ISI1, "
                           "ISI2, ISI3) values ('B1', 'Baut', 'PCS', 'LSN', 'DUS', 1, 12, 144)"));
    db.exec(QStringLiteral("insert into dbCustomer(KodeCust, NamaCust) values ('C01', 'Toko')"));
    // Each composite kind gets a master row whose code and name are both the code, and a bill of
    // one B1 marked saved.
    for (const GoodsKind kind : {GoodsKind::Jadi, GoodsKind::Rakit1, GoodsKind::Rakit2}) {
        const GoodsKindInfo &k = goodsKind(kind);
        const QString code = kind == GoodsKind::Jadi     ? QStringLiteral("J1")
                             : kind == GoodsKind::Rakit1 ? QStringLiteral("R1")
                                                         : QStringLiteral("R2");
        db.exec(QStringLiteral("insert into %1(%2, %3) values (:0, :0)")
                    .arg(latin(k.master), latin(k.code), latin(k.name)),
                {code});
        const BillOfMaterials &bom = billOfMaterials(kind);
        db.exec(QStringLiteral("insert into %1(%2, KodeBrg, TipeKodeBrg, Qnt, isSave) "
                               "values (:0, 'B1', :1, 1, 'Y')")
                    .arg(latin(bom.lines), latin(k.code)),
                {code, kBase});
    }
    // 24 B1 are bought on P1 and sold on J1, then 19 of each are returned, leaving 5 before April.
    db.call(tradeLine("sp_Blr", "BL", "KodeBrg", "B1", "P1", true).set(u"Qnt", money("24")));
    db.call(tradeLine("sp_Jlr", "BL", "KodeBrgJadi", "B1", "J1", true).set(u"Qnt", money("24")));
    db.call(tradeLine("sp_Blr", "BR", "KodeBrg", "B1", "RB0", true)
                .set(u"NoPBL", QStringLiteral("P1"))
                .set(u"Qnt", money("19")));
    db.call(tradeLine("sp_Jlr", "BR", "KodeBrgJadi", "B1", "RJ0", true)
                .set(u"NoPnj", QStringLiteral("J1"))
                .set(u"Qnt", money("19")));
    // Writes one April document per procedure, dated kLocked, before the lock row exists so that
    // the inserts pass. Each April return takes one more piece, leaving 4.
    for (const LineProcedure &p : lineProcedures()) {
        ProcedureArgs april = p.accepted();
        april.set(latin(p.date), kLocked);
        april.set(p.warehouse ? u"NoBukti" : u"NOBUKTI", latin(p.lockedDocument));
        db.call(april);
    }
    // From here on April 2007 is locked; Bulan and Tahun are stored as text.
    db.exec(QStringLiteral("insert into dbLockPeriode(Bulan, Tahun) values ('04', '2007')"));
}

// Every row of every table, each table's rows sorted.
QStringList dump(Database &db)
{
    // Lists tables per backend: sqlite_master without SQLite's own tables, or information_schema
    // base tables of the current schema.
    const RowSet tables =
        db.backend() == Backend::SQLite
            ? db.query(QStringLiteral("select name from sqlite_master where type='table' "
                                      "and name not like 'sqlite%' order by name"))
            : db.query(QStringLiteral("select table_name as name from information_schema.tables "
                                      "where table_schema=current_schema() "
                                      "and table_type='BASE TABLE' order by table_name"));
    QStringList out;
    for (qsizetype t = 0; t < tables.size(); ++t) {
        const QString table = tables.text(t, u"name");
        const RowSet rs = db.query(QStringLiteral("select * from %1").arg(table));
        QStringList rows;
        for (const QVariantList &row : rs.rows()) {
            QStringList values;
            for (const QVariant &v : row)
                values.append(v.isNull() ? QStringLiteral("<null>") : sqlvalue::toText(v));
            rows.append(table + u' ' + values.join(u'|'));
        }
        // Sorting per table keeps physical row order out of the comparison.
        rows.sort();
        out += rows;
    }
    return out;
}

// Gives the year range that out-of-range date messages quote.
const QString kYears = QStringLiteral("(2000 sampai 2099)");

// What a row does to the accepted call.
using Change = std::function<void(ProcedureArgs &)>;

} // namespace

// Registers the std::function type so a QTest data column can hold it.
Q_DECLARE_METATYPE(Change)

class TestLineGuard : public QObject
{
    Q_OBJECT

    std::map<Backend, std::unique_ptr<TestDatabase>> m_firms;

    // One firm per backend serves every row: a refused call leaves it as it was.
    Database &firm(Backend backend)
    {
        // Created on first use per backend and kept for every later row of that backend, so each
        // refused call must leave it intact.
        auto &t = m_firms[backend];
        if (!t) {
            t = std::make_unique<TestDatabase>(backend, TestDatabase::Content::Firm);
            addFirm(t->db());
        }
        return t->db();
    }

private Q_SLOTS:
    // The calls the refusals start from are accepted.
    void acceptedCallsPass_data() { test::addBackendRows(); }
    void acceptedCallsPass()
    {
        QFETCH(Backend, backend);
        // Uses a fresh firm, not the shared one, because these calls are accepted and change it.
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addFirm(t.db());
        for (const LineProcedure &p : lineProcedures())
            t->call(p.accepted());
        // Expects two packing rows: addFirm's April row on JB5 and the one just added to J1.
        QCOMPARE(t->query(QStringLiteral("select count(*) as n from dbJualpackinglist"))
                     .integer(0, u"n"),
                 2);
    }

    // Every line procedure refuses every bad value with its reason, and the
    // firm is as it was before the call.
    void refusedLineChangesNothing_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("message");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            for (const LineProcedure &p : lineProcedures()) {
                const QString date = latin(p.date);
                const auto row = [&](const char *what, Change change, const QString &message) {
                    QTest::addRow("%s %s: %s", n, p.label, what)
                        << b << latin(p.label) << change << message;
                };
                const QString locked = QStringLiteral("Periode 04/2007 sudah dikunci");
                // Procedures with a warehouse are refused by a locked date. The packing list is
                // refused by pointing it at JB5, the locked April sale.
                if (p.warehouse)
                    row(
                        "dated in a locked month",
                        [date](ProcedureArgs &a) { a.set(date, kLocked); }, locked);
                else
                    row(
                        "on a sale of a locked month",
                        [&p](ProcedureArgs &a) { a.set(u"NOBUKTI", latin(p.lockedDocument)); },
                        locked);
                row(
                    "deleting a line of a locked month",
                    [&p](ProcedureArgs &a) {
                        a.set(u"Choice", QStringLiteral("D"));
                        a.set(p.warehouse ? u"NoBukti" : u"NOBUKTI", latin(p.lockedDocument));
                        a.set(p.warehouse ? u"Urut" : u"URUT", 1);
                    },
                    locked);
                row(
                    "dated 9999",
                    [date](ProcedureArgs &a) {
                        // 9999 and below 1999 fall outside the 2000 to 2099 of kYears; the message
                        // echoes the parameter name and the date as dd/MM/yyyy.
                        a.set(date, QDateTime(QDate(9999, 12, 31), QTime(0, 0)));
                    },
                    QStringLiteral("%1 31/12/9999 di luar tahun yang bisa dipakai %2")
                        .arg(date, kYears));
                row(
                    "dated 1999",
                    [date](ProcedureArgs &a) {
                        a.set(date, QDateTime(QDate(1999, 12, 31), QTime(0, 0)));
                    },
                    QStringLiteral("%1 31/12/1999 di luar tahun yang bisa dipakai %2")
                        .arg(date, kYears));
                const QString text = latin(p.text);
                row(
                    "a NUL in a text",
                    [text](ProcedureArgs &a) { a.set(text, QStringLiteral("ab") + QChar(0)); },
                    QStringLiteral("Isian %1 berisi karakter NUL").arg(text));
                const QString amount = latin(p.amount);
                // Takes the label's first word, "sp_Blr" of "sp_Blr BL", and maps it to the name
                // the spec declares, which the message quotes.
                const QString procedure =
                    ProcedureArgs(latin(p.label).section(u' ', 0, 0)).spec().name;
                row(
                    "an amount of five decimals",
                    [amount](ProcedureArgs &a) { a.set(amount, QStringLiteral("1.12345")); },
                    QStringLiteral("%1: nilai 1.12345 untuk %2 lebih dari 2 angka desimal")
                        .arg(procedure, amount));
                row(
                    "an amount of three decimals",
                    [amount](ProcedureArgs &a) { a.set(amount, money("1.125")); },
                    QStringLiteral("%1: nilai 1.125 untuk %2 lebih dari 2 angka desimal")
                        .arg(procedure, amount));
                const QString item = latin(p.item);
                row(
                    "unknown goods",
                    [item](ProcedureArgs &a) { a.set(item, QStringLiteral("NOPE-999")); },
                    QStringLiteral("Barang NOPE-999 tidak ada"));
                if (p.warehouse) {
                    const QString warehouse = latin(p.warehouse);
                    row(
                        "an unknown warehouse",
                        [warehouse](ProcedureArgs &a) { a.set(warehouse, QStringLiteral("ZZ")); },
                        QStringLiteral("Gudang ZZ tidak ada"));
                }
                // Only trade and production procedures take ppn.
                if (p.vat)
                    row(
                        "an unknown VAT mode",
                        [](ProcedureArgs &a) { a.set(u"ppn", QStringLiteral("Q")); },
                        QStringLiteral("Jenis PPN Q tidak dikenal: kosong, + atau I"));
            }
            // Returns: 24 taken, 19 and 1 returned already, 4 pieces left.
            for (const char *label : {"sp_Blr BR", "sp_Jlr BR"}) {
                // Names each return's existing document from addFirm, which holds 19 pieces.
                const QString existing = label == QLatin1String("sp_Blr BR")
                                             ? QStringLiteral("RB0")
                                             : QStringLiteral("RJ0");
                const auto row = [&](const char *what, Change change, const QString &message) {
                    QTest::addRow("%s %s: %s", n, label, what)
                        << b << latin(label) << change << message;
                };
                const QString left = QStringLiteral("Jumlah retur melebihi yang bisa diretur "
                                                    "(sisa %1)");
                row(
                    "more than is left", [](ProcedureArgs &a) { a.set(u"Qnt", money("5")); },
                    left.arg(4));
                row(
                    "one dozen when four pieces are left",
                    [](ProcedureArgs &a) { a.set(u"Nosat", 2); }, left.arg(4));
                row(
                    "beside the return's other line",
                    [existing](ProcedureArgs &a) {
                        // A second line of the same return draws on the same remainder of 4.
                        a.set(u"NoBukti", existing).set(u"Urut", 2).set(u"Qnt", money("5"));
                    },
                    left.arg(4));
                // The corrected line's own 19 pieces are free again.
                row(
                    "corrected above what is left",
                    [existing](ProcedureArgs &a) {
                        a.set(u"Choice", QStringLiteral("U"))
                            .set(u"NoBukti", existing)
                            .set(u"Qnt", money("24"));
                    },
                    left.arg(23));
            }
            // A purchase return of a finished item must be refused by kind, whatever the quantity.
            QTest::addRow("%s sp_Blr BR: finished goods", n)
                << b << QStringLiteral("sp_Blr BR") << Change([](ProcedureArgs &a) {
                       a.set(u"JenisBrg", QStringLiteral("Barang Jadi"))
                           .set(u"KodeBrg", QStringLiteral("J1"));
                   })
                << QStringLiteral("Retur pembelian hanya untuk Barang Dasar, bukan Barang Jadi");
        }
    }
    void refusedLineChangesNothing()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, procedure);
        QFETCH(Change, change);
        QFETCH(QString, message);
        // Uses the shared firm, built once per backend.
        Database &db = firm(backend);
        // Takes a fresh accepted call, then spoils it with this row's change.
        ProcedureArgs args = lineProcedure(procedure).accepted();
        change(args);
        // The dump is taken before the call, so any write the refused call leaves behind shows up
        // below.
        const QStringList before = dump(db);
        QString refusal;
        try {
            // An accepted call leaves refusal empty, which fails the comparison with the expected
            // message.
            db.call(args);
        } catch (const DatabaseError &e) {
            refusal = e.message();
        }
        QCOMPARE(refusal, message);
        // Whole-database equality: the refused call must not have written anything, even partly.
        QCOMPARE(dump(db), before);
    }
};

QTEST_GUILESS_MAIN(TestLineGuard)
#include "tst_lineguard.moc"
