#include "core/goodskinds.h"
#include "database/procedures.h"
#include "server/recalc.h"
#include "testdatabase.h"

#include <QTest>

#include <set>
#include <vector>

using namespace stok;
using server::Period;
using stok::test::TestDatabase;

// The two worked examples of docs/valuation.md, posted through the line
// procedures in date order: every figure of the document's tables, then a
// recalculation that must find nothing to change.

namespace {

QString latin(const char *text)
{
    return QString::fromLatin1(text);
}

QVariant money(const char *text)
{
    return QVariant::fromValue(*Fixed4::parse(latin(text)));
}

struct Goods
{
    GoodsKind kind;
    const char *code;
};

const Goods kScrew{GoodsKind::Dasar, "LOG-0102"};
const Goods kCable{GoodsKind::Dasar, "KBL-0201"};
// Three cables joined into one: level I.
const Goods kCableSet{GoodsKind::Rakit1, "R1-KBL-03"};

// The goods as the demo names them, new to the firm: no average yet.
void addGoods(Database &db)
{
    db.exec(QStringLiteral(
        "insert into dbGudang(KodeGdg, NamaGdg) values ('G02', 'Gudang Cabang Bekasi')"));
    db.exec(QStringLiteral("insert into dbBarang(KODEBRG, NAMABRG, SAT_1, SAT_2, SAT_3, ISI1, "
                           "ISI2, ISI3, HRGBELI_1) values "
                           "('LOG-0102', 'Sekrup 3x10', 'PCS', 'LSN', 'DUS', 1, 12, 144, 10), "
                           "('KBL-0201', 'Kabel NYM 2x1.5 mm', 'PCS', 'LSN', 'DUS', 1, 12, 144, "
                           "7800)"));
    db.exec(QStringLiteral("insert into dbBarangRakit1(KodeBrgRakit1, NamaBrgRakit1, SAT1, "
                           "HRGBELI_1) values ('R1-KBL-03', 'Kabel Sambung 3 m', 'PCS', 23400)"));
    db.exec(QStringLiteral("insert into dbBarangRakit1det(KodeBrgRakit1, KodeBrg, TipeKodeBrg, "
                           "Qnt, isSave) values ('R1-KBL-03', 'KBL-0201', 'Barang Dasar', 3, "
                           "'Y')"));
}

// One procedure call of an example: a line, an opening or the item information.
struct Call
{
    QString label;
    ProcedureArgs args;
    int year = 0;  // whose stock rows hold the position after the call
    QString lines; // the line table whose HPP and STOKNILAI the step shows
    QString number;
    int urut = 0;
    bool information = false;
};

QString label(QDate date, const char *number, int urut)
{
    return QStringLiteral("%1 %2/%3").arg(date.toString(Qt::ISODate), latin(number)).arg(urut);
}

// Entered in date order, a minute a line.
QDateTime entered(QDate date, int urut)
{
    return QDateTime(date, QTime(9, urut));
}

QDateTime day(QDate date)
{
    return QDateTime(date, QTime(0, 0));
}

Call opening(QDate typed, int year, const Goods &g, const char *warehouse, const char *qnt,
             const char *value)
{
    ProcedureArgs a(latin(goodsKind(g.kind).openingSet));
    a.set(latin(goodsKind(g.kind).code), latin(g.code))
        .set(u"Bulan", 1)
        .set(u"Tahun", year)
        .set(u"KodeGdg", latin(warehouse))
        .set(u"QntAwl", money(qnt))
        .set(u"HrgAWL", money(value));
    return {QStringLiteral("%1 opening %2 %3")
                .arg(typed.toString(Qt::ISODate))
                .arg(year)
                .arg(latin(warehouse)),
            a, year};
}

ProcedureArgs tradeLine(const char *procedure, const char *itemParam, const char *number, int urut,
                        QDate date, const Goods &g, const char *qnt, const char *price,
                        const char *warehouse)
{
    ProcedureArgs a(latin(procedure));
    a.set(u"Choice", QStringLiteral("I"))
        .set(u"Kodet", QStringLiteral("BL"))
        .set(u"NoBukti", latin(number))
        .set(u"Urut", urut)
        .set(latin(itemParam), latin(g.code))
        .set(u"JenisBrg", latin(goodsKind(g.kind).text))
        .set(u"Qnt", money(qnt))
        .set(u"Satuan", QStringLiteral("PCS"))
        .set(u"Nosat", 1)
        .set(u"Isi1", 1)
        .set(u"Harga", money(price))
        .set(u"Tanggal", day(date))
        .set(u"TglInput", entered(date, urut))
        .set(u"KodeGdg", latin(warehouse))
        .set(u"Pemakai", QStringLiteral("SA"));
    return a;
}

Call purchase(const char *number, QDate date, const char *warehouse, const Goods &g,
              const char *qnt, const char *price, const char *discountPercent = "0")
{
    ProcedureArgs a = tradeLine("sp_Blr", "KodeBrg", number, 1, date, g, qnt, price, warehouse);
    a.set(u"kodeCust", QStringLiteral("S0001")).set(u"disc", money(discountPercent));
    return {label(date, number, 1), a, date.year(), QStringLiteral("dbBelidet"), latin(number), 1};
}

Call sale(const char *number, int urut, QDate date, const Goods &g, const char *qnt,
          const char *price)
{
    ProcedureArgs a = tradeLine("sp_Jlr", "KodeBrgJadi", number, urut, date, g, qnt, price, "G01");
    a.set(u"kodeCust", QStringLiteral("C0001"));
    return {label(date, number, urut),
            a,
            date.year(),
            QStringLiteral("dbJualdet"),
            latin(number),
            urut};
}

// A line of the cable set's production as the window sends it: no
// warehouse (the first one), no partner.
Call production(const char *choice, const char *number, QDate date, const char *qnt)
{
    const GoodsKindInfo &k = goodsKind(kCableSet.kind);
    ProcedureArgs a(u"sp_PrdBarangRakit1");
    a.set(u"Choice", latin(choice))
        .set(u"Kodet", QStringLiteral("BL"))
        .set(u"NoBukti", latin(number))
        .set(u"Urut", 1)
        .set(u"KodeBrgRakit1", latin(kCableSet.code))
        .set(u"Qnt", money(qnt))
        .set(u"Satuan", QStringLiteral("PCS"))
        .set(u"Nosat", 1)
        .set(u"Harga", money("0"))
        .set(u"TglInput", entered(date, 1))
        .set(u"Pemakai", QStringLiteral("SA"))
        .set(u"Tanggal", day(date))
        .set(u"NoSo", QStringLiteral("-"))
        .set(u"KodeGdg", QString());
    const bool deleted = QByteArray(choice) == "D";
    return {label(date, number, 1) + (deleted ? QStringLiteral(" deleted") : QString()),
            a,
            date.year(),
            deleted ? QString() : latin(k.production),
            latin(number),
            1};
}

Call information(int month, int year, GoodsKind kind)
{
    const int number = kind == GoodsKind::Dasar ? 1 : kind == GoodsKind::Rakit1 ? 2 : 4;
    ProcedureArgs a(u"Sp_info");
    a.set(u"Tahun", year).set(u"Bulan", month).set(u"nosat", number);
    Call c{QStringLiteral("Sp_info %1/%2 %3").arg(month).arg(year).arg(latin(goodsKind(kind).text)),
           a, year};
    c.information = true;
    return c;
}

// A call and what the example says it leaves: the line's HPP and value,
// and then each item's position; or, for the item information, its row
// of each item.
struct Step
{
    Call call;
    std::vector<Goods> goods;
    const char *expected;
};

struct Example
{
    std::vector<Goods> goods;
    std::vector<Step> steps;
    // Every stock row that holds something at the end.
    QStringList rows;
    // Recalculated after posting: the example's years.
    Period from;
    Period to;
};

// Buy 100 at 10, 200 at 11, sell 150, buy 100 at 12, sell 120.
Example textbook()
{
    const auto d = [](int dd) { return QDate(2025, 3, dd); };
    return {
        {kScrew},
        {
            {purchase("B-2503-01", d(3), "G01", kScrew, "100", "10"),
             {kScrew},
             "HPP=10.00 STOKNILAI=1000.00 | LOG-0102 Q=100.00 V=1000.00 A=10.00"},
            {purchase("B-2503-02", d(5), "G01", kScrew, "200", "11"),
             {kScrew},
             "HPP=11.00 STOKNILAI=2200.00 | LOG-0102 Q=300.00 V=3200.00 A=10.67"},
            {sale("J-2503-01", 1, d(10), kScrew, "150", "15"),
             {kScrew},
             "HPP=10.67 STOKNILAI=1600.00 | LOG-0102 Q=150.00 V=1600.00 A=10.67"},
            {purchase("B-2503-03", d(15), "G01", kScrew, "100", "12"),
             {kScrew},
             "HPP=12.00 STOKNILAI=1200.00 | LOG-0102 Q=250.00 V=2800.00 A=11.20"},
            {sale("J-2503-02", 1, d(20), kScrew, "120", "15"),
             {kScrew},
             "HPP=11.20 STOKNILAI=1344.00 | LOG-0102 Q=130.00 V=1456.00 A=11.20"},
            {information(3, 2025, GoodsKind::Dasar),
             {kScrew},
             "LOG-0102 Awal=0.00 Masuk=400.00 Keluar=270.00 Akhir=130.00 AkhirBeli=1456.00 "
             "HrgBeli_1=11.20"},
        },
        {QStringLiteral("LOG-0102 G01 3/2025 QNTPBL=400.00 HRGPBL=4400.00 QNTPNJ=270.00 "
                        "HRGPNJ=2944.00")},
        {1, 2025},
        {12, 2025},
    };
}

// An opening typed in November, trade in November and December, a
// production deleted and one kept, and the January after.
Example yearEnd()
{
    const auto nov = [](int dd) { return QDate(2025, 11, dd); };
    const auto dec = [](int dd) { return QDate(2025, 12, dd); };
    const auto jan = [](int dd) { return QDate(2026, 1, dd); };
    return {
        {kCable, kCableSet},
        {
            {opening(nov(3), 2025, kCable, "G01", "90", "700000"),
             {kCable},
             "KBL-0201 Q=90.00 V=700000.00 A=7777.78"},
            {sale("J-2511-01", 1, nov(4), kCable, "30", "9750"),
             {kCable},
             "HPP=7777.78 STOKNILAI=233333.33 | KBL-0201 Q=60.00 V=466666.67 A=7777.78"},
            {purchase("B-2511-01", nov(12), "G01", kCable, "40", "8200", "2.5"),
             {kCable},
             "HPP=7995.00 STOKNILAI=319800.00 | KBL-0201 Q=100.00 V=786466.67 A=7864.67"},
            {sale("J-2511-02", 1, nov(25), kCable, "35", "9750"),
             {kCable},
             "HPP=7864.67 STOKNILAI=275263.33 | KBL-0201 Q=65.00 V=511203.34 A=7864.67"},
            {purchase("B-2512-01", dec(2), "G02", kCable, "60", "8300"),
             {kCable},
             "HPP=8300.00 STOKNILAI=498000.00 | KBL-0201 Q=125.00 V=1009203.34 A=8073.63"},
            {production("I", "PR-2512-01", dec(9), "4"),
             {kCable, kCableSet},
             "HPP=24220.88 STOKNILAI=96883.52 material KBL-0201 12.00 96883.52 | "
             "KBL-0201 Q=113.00 V=912319.82 A=8073.63 | "
             "R1-KBL-03 Q=4.00 V=96883.52 A=24220.88"},
            {production("D", "PR-2512-01", dec(9), "4"),
             {kCable, kCableSet},
             "KBL-0201 Q=125.00 V=1009203.34 A=8073.63 | R1-KBL-03 Q=0.00 V=0.00 A=0.00"},
            {production("I", "PR-2512-02", dec(16), "5"),
             {kCable, kCableSet},
             "HPP=24220.88 STOKNILAI=121104.40 material KBL-0201 15.00 121104.40 | "
             "KBL-0201 Q=110.00 V=888098.94 A=8073.63 | "
             "R1-KBL-03 Q=5.00 V=121104.40 A=24220.88"},
            {sale("J-2512-01", 1, dec(22), kCableSet, "2", "30000"),
             {kCableSet},
             "HPP=24220.88 STOKNILAI=48441.76 | R1-KBL-03 Q=3.00 V=72662.64 A=24220.88"},
            {sale("J-2512-01", 2, dec(22), kCable, "20", "9750"),
             {kCable},
             "HPP=8073.63 STOKNILAI=161472.53 | KBL-0201 Q=90.00 V=726626.41 A=8073.63"},
            // The new year shows last year's closing before anything moves in it.
            {information(1, 2026, GoodsKind::Dasar),
             {kCable},
             "KBL-0201 Awal=90.00 Masuk=0.00 Keluar=0.00 Akhir=90.00 AkhirBeli=726626.41 "
             "HrgBeli_1=8073.63"},
            {information(1, 2026, GoodsKind::Rakit1),
             {kCableSet},
             "R1-KBL-03 Awal=3.00 Masuk=0.00 Keluar=0.00 Akhir=3.00 AkhirBeli=72662.64 "
             "HrgBeli_1=24220.88"},
            {sale("J-2601-01", 1, jan(8), kCable, "25", "9750"),
             {kCable},
             "HPP=8073.63 STOKNILAI=201840.67 | KBL-0201 Q=65.00 V=524785.74 A=8073.63"},
            {sale("J-2601-01", 2, jan(8), kCableSet, "1", "30000"),
             {kCableSet},
             "HPP=24220.88 STOKNILAI=24220.88 | R1-KBL-03 Q=2.00 V=48441.76 A=24220.88"},
            {purchase("B-2601-01", jan(20), "G01", kCable, "30", "8400"),
             {kCable},
             "HPP=8400.00 STOKNILAI=252000.00 | KBL-0201 Q=95.00 V=776785.74 A=8176.69"},
            {information(1, 2026, GoodsKind::Dasar),
             {kCable},
             "KBL-0201 Awal=90.00 Masuk=30.00 Keluar=25.00 Akhir=95.00 AkhirBeli=776785.74 "
             "HrgBeli_1=8176.69"},
            {information(1, 2026, GoodsKind::Rakit1),
             {kCableSet},
             "R1-KBL-03 Awal=3.00 Masuk=0.00 Keluar=1.00 Akhir=2.00 AkhirBeli=48441.76 "
             "HrgBeli_1=24220.88"},
        },
        {
            QStringLiteral("KBL-0201 G01 1/2025 QNTAWL=90.00 HRGAWL=700000.00"),
            QStringLiteral("KBL-0201 G01 11/2025 QNTPBL=40.00 HRGPBL=319800.00 QNTPNJ=65.00 "
                           "HRGPNJ=508596.66"),
            QStringLiteral("KBL-0201 G01 12/2025 QNTPNJ=20.00 HRGPNJ=161472.53 QNTBHN=15.00 "
                           "HRGBHN=121104.40"),
            QStringLiteral("KBL-0201 G02 12/2025 QNTPBL=60.00 HRGPBL=498000.00"),
            QStringLiteral("KBL-0201 G01 1/2026 QNTAWL=30.00 HRGAWL=228626.41 QNTPBL=30.00 "
                           "HRGPBL=252000.00 QNTPNJ=25.00 HRGPNJ=201840.67"),
            QStringLiteral("KBL-0201 G02 1/2026 QNTAWL=60.00 HRGAWL=498000.00"),
            QStringLiteral("R1-KBL-03 G01 12/2025 QNTPNJ=2.00 HRGPNJ=48441.76 QNTPRO=5.00 "
                           "HRGPRO=121104.40"),
            QStringLiteral("R1-KBL-03 G01 1/2026 QNTAWL=3.00 HRGAWL=72662.64 QNTPNJ=1.00 "
                           "HRGPNJ=24220.88"),
        },
        {1, 2025},
        {12, 2026},
    };
}

Example exampleNumbered(int number)
{
    return number == 0 ? textbook() : yearEnd();
}

QString amountText(const RowSet &rs, qsizetype row, QStringView column)
{
    return rs.fixed(row, column).toString(2);
}

// The signed sum of the value columns, as stockBalance() sums the quantities.
QString valueBalance()
{
    QString sql;
    for (const MovementColumns &m : movements())
        sql += (m.sign < 0 ? u'-' : u'+') + latin(m.value);
    return sql;
}

// The item's pieces and value over all warehouses in the year, and its average.
QString position(Database &db, const Goods &g, int year)
{
    const GoodsKindInfo &k = goodsKind(g.kind);
    const RowSet stock =
        db.query(QStringLiteral("select sum(%1) as q, sum(%2) as v from %3 "
                                "where %4=:0 and TAHUN=:1")
                     .arg(stockBalance(), valueBalance(), latin(k.stock), latin(k.stockCode)),
                 {latin(g.code), year});
    const RowSet master = db.query(
        QStringLiteral("select HRGAVG from %1 where %2=:0").arg(latin(k.master), latin(k.code)),
        {latin(g.code)});
    return QStringLiteral("%1 Q=%2 V=%3 A=%4")
        .arg(latin(g.code), amountText(stock, 0, u"q"), amountText(stock, 0, u"v"),
             amountText(master, 0, u"HRGAVG"));
}

// The line's HPP and posted value, and for production what it consumed.
QString lineResult(Database &db, const Call &c)
{
    const RowSet rs = db.query(
        QStringLiteral("select HPP, STOKNILAI from %1 where NOBUKTI=:0 and URUT=:1").arg(c.lines),
        {c.number, c.urut});
    if (rs.isEmpty())
        return QStringLiteral("no line");
    QString out = QStringLiteral("HPP=%1 STOKNILAI=%2")
                      .arg(amountText(rs, 0, u"HPP"), amountText(rs, 0, u"STOKNILAI"));
    const RowSet used = db.query(QStringLiteral("select KODEBRG, QNT, NILAI from dbPrdPakai "
                                                "where NOBUKTI=:0 and URUT=:1 order by KODEBRG"),
                                 {c.number, c.urut});
    for (qsizetype i = 0; i < used.size(); ++i)
        out += QStringLiteral(" material %1 %2 %3")
                   .arg(used.text(i, u"KODEBRG"), amountText(used, i, u"QNT"),
                        amountText(used, i, u"NILAI"));
    return out;
}

QString informationRow(const RowSet &rows, const Goods &g)
{
    const QString codeColumn =
        g.kind == GoodsKind::Dasar ? QStringLiteral("Kodebrg") : QStringLiteral("KodebrgRakit1");
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (rows.text(r, codeColumn) != latin(g.code))
            continue;
        QString out = latin(g.code);
        for (const char *column : {"Awal", "Masuk", "Keluar", "Akhir", "AkhirBeli", "HrgBeli_1"})
            out += QStringLiteral(" %1=%2").arg(latin(column), amountText(rows, r, latin(column)));
        return out;
    }
    return latin(g.code) + QStringLiteral(" not listed");
}

// What a step left, in the words of its expectation.
QString observed(Database &db, const Step &s, const RowSet &answer)
{
    QStringList parts;
    if (s.call.information) {
        for (const Goods &g : s.goods)
            parts.append(informationRow(answer, g));
        return parts.join(QStringLiteral(" | "));
    }
    if (!s.call.lines.isEmpty())
        parts.append(lineResult(db, s.call));
    for (const Goods &g : s.goods)
        parts.append(position(db, g, s.call.year));
    return parts.join(QStringLiteral(" | "));
}

// The movements of every stock row of the goods that holds any, in pairs.
QStringList stockRows(Database &db, const std::vector<Goods> &goods)
{
    QStringList out;
    for (const Goods &g : goods) {
        const GoodsKindInfo &k = goodsKind(g.kind);
        const RowSet rs = db.query(QStringLiteral("select * from %1 where %2=:0 "
                                                  "order by TAHUN, BULAN, KODEGDG")
                                       .arg(latin(k.stock), latin(k.stockCode)),
                                   {latin(g.code)});
        for (qsizetype i = 0; i < rs.size(); ++i) {
            QString row;
            for (const MovementColumns &m : movements()) {
                const QString q = latin(m.quantity), v = latin(m.value);
                if (!rs.fixed(i, q).isZero() || !rs.fixed(i, v).isZero())
                    row += QStringLiteral(" %1=%2 %3=%4")
                               .arg(q, amountText(rs, i, q), v, amountText(rs, i, v));
            }
            if (!row.isEmpty())
                out.append(QStringLiteral("%1 %2 %3/%4")
                               .arg(latin(g.code), rs.text(i, u"KODEGDG"), rs.text(i, u"BULAN"),
                                    rs.text(i, u"TAHUN")) +
                           row);
        }
    }
    return out;
}

// Posts the example's steps in their order; what each left, beside what the
// example says.
struct Posted
{
    QStringList expected;
    QStringList got;
};

Posted post(Database &db, const Example &e)
{
    Posted p;
    for (const Step &s : e.steps) {
        const RowSet answer = db.call(s.call.args);
        p.expected.append(s.call.label + u' ' + latin(s.expected));
        p.got.append(s.call.label + u' ' + observed(db, s, answer));
    }
    return p;
}

// Every stock value, each line's HPP and posting record, what production
// consumed and the masters' averages; rows that hold nothing are left out.
QStringList snapshot(Database &db)
{
    QStringList out;
    QStringList lineTables{QStringLiteral("dbBelidet"), QStringLiteral("dbJualdet")};
    for (const GoodsKindInfo &k : goodsKinds()) {
        const RowSet rs = db.query(QStringLiteral("select * from %1 order by %2, KODEGDG, TAHUN, "
                                                  "BULAN")
                                       .arg(latin(k.stock), latin(k.stockCode)));
        for (qsizetype i = 0; i < rs.size(); ++i) {
            QString row;
            for (const QString &c : stockColumns()) {
                if (!rs.fixed(i, c).isZero())
                    row += u' ' + c + u'=' + amountText(rs, i, c);
            }
            if (!row.isEmpty())
                out.append(rs.text(i, latin(k.stockCode)) + u' ' + rs.text(i, u"KODEGDG") + u' ' +
                           rs.text(i, u"BULAN") + u'/' + rs.text(i, u"TAHUN") + row);
        }
        const RowSet m = db.query(QStringLiteral("select %1 as item, HRGAVG from %2 order by %1")
                                      .arg(latin(k.code), latin(k.master)));
        for (qsizetype i = 0; i < m.size(); ++i)
            out.append(m.text(i, u"item") + QStringLiteral(" HRGAVG=") +
                       amountText(m, i, u"HRGAVG"));
        if (k.production)
            lineTables.append(latin(k.production));
    }
    for (const QString &t : std::as_const(lineTables)) {
        const RowSet rs = db.query(QStringLiteral("select NOBUKTI, URUT, HPP, STOKQNT, STOKNILAI, "
                                                  "STOKGDG, STOKBULAN, STOKTAHUN from %1 "
                                                  "order by NOBUKTI, URUT")
                                       .arg(t));
        for (qsizetype i = 0; i < rs.size(); ++i)
            out.append(QStringList{t, rs.text(i, u"NOBUKTI"), rs.text(i, u"URUT"),
                                   amountText(rs, i, u"HPP"), amountText(rs, i, u"STOKQNT"),
                                   amountText(rs, i, u"STOKNILAI"), rs.text(i, u"STOKGDG"),
                                   rs.text(i, u"STOKBULAN"), rs.text(i, u"STOKTAHUN")}
                           .join(u' '));
    }
    const RowSet used = db.query(QStringLiteral("select JENISPRD, NOBUKTI, URUT, KODEBRG, QNT, "
                                                "NILAI, STOKGDG, STOKBULAN, STOKTAHUN from "
                                                "dbPrdPakai order by JENISPRD, NOBUKTI, URUT, "
                                                "KODEBRG"));
    for (qsizetype i = 0; i < used.size(); ++i)
        out.append(QStringList{
            used.text(i, u"JENISPRD"), used.text(i, u"NOBUKTI"), used.text(i, u"URUT"),
            used.text(i, u"KODEBRG"), amountText(used, i, u"QNT"), amountText(used, i, u"NILAI"),
            used.text(i, u"STOKGDG"), used.text(i, u"STOKBULAN"), used.text(i, u"STOKTAHUN")}
                       .join(u' '));
    return out;
}

// The lines of `expected` missing from `got` (-) and of `got` missing from
// `expected` (+), each shown in full: a message of QVERIFY2 is cut short.
bool same(const QStringList &expected, const QStringList &got)
{
    const std::set<QString> left(expected.begin(), expected.end()), right(got.begin(), got.end());
    for (const QString &s : expected) {
        if (!right.count(s))
            qInfo().noquote() << "- " + s;
    }
    for (const QString &s : got) {
        if (!left.count(s))
            qInfo().noquote() << "+ " + s;
    }
    return got == expected;
}

void addExampleRows()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<int>("example");
    for (const Backend b : TestDatabase::backends()) {
        QTest::addRow("%s textbook", TestDatabase::name(b)) << b << 0;
        QTest::addRow("%s year end", TestDatabase::name(b)) << b << 1;
    }
}

} // namespace

class TestCostExample : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each line's HPP and value, each item's stock, value and average after
    // every call, the item information and the stock rows at the end are
    // the figures of the document.
    void postedInDateOrder_data() { addExampleRows(); }
    void postedInDateOrder()
    {
        QFETCH(Backend, backend);
        QFETCH(int, example);
        const Example e = exampleNumbered(example);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addGoods(t.db());
        const Posted p = post(t.db(), e);
        const bool steps = same(p.expected, p.got);
        const bool rows = same(e.rows, stockRows(t.db(), e.goods));
        QVERIFY2(steps, "a step left other figures (listed above)");
        QVERIFY2(rows, "other stock rows (listed above)");
    }

    // Recalculating the example's years, kind by kind and year by year as
    // the command does, finds nothing to change.
    void recalculationChangesNothing_data() { addExampleRows(); }
    void recalculationChangesNothing()
    {
        QFETCH(Backend, backend);
        QFETCH(int, example);
        const Example e = exampleNumbered(example);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addGoods(t.db());
        post(t.db(), e);
        const QStringList before = snapshot(t.db());
        for (const server::RecalcStep &step : server::recalcSteps(e.from, e.to))
            server::recalcStep(t.db(), step);
        const QStringList after = snapshot(t.db());
        QVERIFY2(same(before, after), "the recalculation changed what is listed above");
    }
};

QTEST_GUILESS_MAIN(TestCostExample)
#include "tst_costexample.moc"
