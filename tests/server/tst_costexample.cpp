#include "core/goodskinds.h"
#include "database/procedures.h"
#include "seed/seed.h"
#include "server/recalc.h"
#include "testdatabase.h"

#include <QTest>

#include <map>
#include <set>
#include <tuple>
#include <vector>

using namespace stok;
using server::Period;
using stok::test::TestDatabase;

// The two worked examples of docs/valuation.md, posted through the line
// procedures in date order: every figure of the document's tables, then a
// recalculation that must find nothing to change. The second runs on the
// demo firm itself.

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
// The demo's goods of the year-end example: its hanging lamp (level I) is
// made of one LED bulb, one fitting and 3 pieces of cable.
const Goods kCable{GoodsKind::Dasar, "KBL-0301"};
const Goods kBulb{GoodsKind::Dasar, "LMP-0102"};
const Goods kFitting{GoodsKind::Dasar, "LMP-0202"};
const Goods kLamp{GoodsKind::Rakit1, "R1-LMP-01"};

// A plain firm with the screws, new to it: no average yet.
void addScrew(Database &db)
{
    db.exec(QStringLiteral("insert into dbBarang(KODEBRG, NAMABRG, SAT_1, SAT_2, SAT_3, ISI1, "
                           "ISI2, ISI3, HRGBELI_1) values "
                           "('LOG-0102', 'Sekrup 3x10', 'PCS', 'LSN', 'DUS', 1, 12, 144, 10)"));
}

// The demo firm's goods as `stokctl init --demo` lays them down in November
// 2026, before its history: the year's opening stock in G01 and G02 at the
// buy price, the bills of materials and SA working in 11/2026.
void addDemo(Database &db)
{
    addDemoData(db, 2026, 11);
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

// A line of the lamp's production as the window sends it: no warehouse
// (the first one), no partner.
Call production(const char *choice, const char *number, QDate date, const char *qnt)
{
    const GoodsKindInfo &k = goodsKind(kLamp.kind);
    ProcedureArgs a(u"sp_PrdBarangRakit1");
    a.set(u"Choice", latin(choice))
        .set(u"Kodet", QStringLiteral("BL"))
        .set(u"NoBukti", latin(number))
        .set(u"Urut", 1)
        .set(u"KodeBrgRakit1", latin(kLamp.code))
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

// `when` tells apart two calls of one month.
Call information(int month, int year, GoodsKind kind, const char *when)
{
    const int number = kind == GoodsKind::Dasar ? 1 : kind == GoodsKind::Rakit1 ? 2 : 4;
    ProcedureArgs a(u"Sp_info");
    a.set(u"Tahun", year).set(u"Bulan", month).set(u"nosat", number);
    Call c{QStringLiteral("Sp_info %1/%2 %3 (%4)")
               .arg(month)
               .arg(year)
               .arg(latin(goodsKind(kind).text), latin(when)),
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
    // What a new firm is given before the example starts.
    void (*prepare)(Database &);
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
        addScrew,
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
            {information(3, 2025, GoodsKind::Dasar, "end of March"),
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

// On the demo firm: the cable's opening retyped in November, trade in
// November and December, a production of the lamp deleted and one kept, and
// the January after. The bulbs and fittings only go into the lamps.
Example yearEnd()
{
    const auto nov = [](int dd) { return QDate(2026, 11, dd); };
    const auto dec = [](int dd) { return QDate(2026, 12, dd); };
    const auto jan = [](int dd) { return QDate(2027, 1, dd); };
    const std::vector<Goods> parts{kCable, kBulb, kFitting};
    const std::vector<Goods> all{kCable, kBulb, kFitting, kLamp};
    return {
        addDemo,
        all,
        {
            // What the demo holds before the clerk starts.
            {information(1, 2026, GoodsKind::Dasar, "as seeded"), parts,
             "KBL-0301 Awal=247.00 Masuk=0.00 Keluar=0.00 Akhir=247.00 AkhirBeli=716300.00 "
             "HrgBeli_1=2900.00 | "
             "LMP-0102 Awal=340.00 Masuk=0.00 Keluar=0.00 Akhir=340.00 AkhirBeli=6715000.00 "
             "HrgBeli_1=19750.00 | "
             "LMP-0202 Awal=478.00 Masuk=0.00 Keluar=0.00 Akhir=478.00 AkhirBeli=2437800.00 "
             "HrgBeli_1=5100.00"},
            {information(1, 2026, GoodsKind::Rakit1, "as seeded"),
             {kLamp},
             "R1-LMP-01 Awal=0.00 Masuk=0.00 Keluar=0.00 Akhir=0.00 AkhirBeli=0.00 "
             "HrgBeli_1=0.00"},
            {opening(nov(3), 2026, kCable, "G01", "176", "520000"),
             {kCable},
             "KBL-0301 Q=225.00 V=662100.00 A=2942.67"},
            {sale("J-2611-01", 1, nov(4), kCable, "40", "3650"),
             {kCable},
             "HPP=2942.67 STOKNILAI=117706.67 | KBL-0301 Q=185.00 V=544393.33 A=2942.67"},
            {purchase("B-2611-01", nov(12), "G01", kCable, "120", "3050", "2.5"),
             {kCable},
             "HPP=2973.75 STOKNILAI=356850.00 | KBL-0301 Q=305.00 V=901243.33 A=2954.90"},
            {sale("J-2611-02", 1, nov(25), kCable, "65", "3650"),
             {kCable},
             "HPP=2954.90 STOKNILAI=192068.25 | KBL-0301 Q=240.00 V=709175.08 A=2954.90"},
            {purchase("B-2612-01", dec(2), "G02", kCable, "80", "3100"),
             {kCable},
             "HPP=3100.00 STOKNILAI=248000.00 | KBL-0301 Q=320.00 V=957175.08 A=2991.17"},
            {production("I", "PR-2612-01", dec(9), "6"), all,
             "HPP=33823.52 STOKNILAI=202941.10 material KBL-0301 18.00 53841.10 "
             "material LMP-0102 6.00 118500.00 material LMP-0202 6.00 30600.00 | "
             "KBL-0301 Q=302.00 V=903333.98 A=2991.17 | "
             "LMP-0102 Q=334.00 V=6596500.00 A=19750.00 | "
             "LMP-0202 Q=472.00 V=2407200.00 A=5100.00 | "
             "R1-LMP-01 Q=6.00 V=202941.10 A=33823.52"},
            {production("D", "PR-2612-01", dec(9), "6"), all,
             "KBL-0301 Q=320.00 V=957175.08 A=2991.17 | "
             "LMP-0102 Q=340.00 V=6715000.00 A=19750.00 | "
             "LMP-0202 Q=478.00 V=2437800.00 A=5100.00 | "
             "R1-LMP-01 Q=0.00 V=0.00 A=0.00"},
            {production("I", "PR-2612-02", dec(16), "9"), all,
             "HPP=33823.52 STOKNILAI=304411.65 material KBL-0301 27.00 80761.65 "
             "material LMP-0102 9.00 177750.00 material LMP-0202 9.00 45900.00 | "
             "KBL-0301 Q=293.00 V=876413.43 A=2991.17 | "
             "LMP-0102 Q=331.00 V=6537250.00 A=19750.00 | "
             "LMP-0202 Q=469.00 V=2391900.00 A=5100.00 | "
             "R1-LMP-01 Q=9.00 V=304411.65 A=33823.52"},
            {sale("J-2612-01", 1, dec(22), kLamp, "2", "43500"),
             {kLamp},
             "HPP=33823.52 STOKNILAI=67647.03 | R1-LMP-01 Q=7.00 V=236764.62 A=33823.52"},
            {sale("J-2612-01", 2, dec(22), kCable, "50", "3650"),
             {kCable},
             "HPP=2991.17 STOKNILAI=149558.61 | KBL-0301 Q=243.00 V=726854.82 A=2991.17"},
            // The closing of the year as the item information shows it.
            {information(12, 2026, GoodsKind::Dasar, "year end"), parts,
             "KBL-0301 Awal=240.00 Masuk=80.00 Keluar=77.00 Akhir=243.00 AkhirBeli=726854.82 "
             "HrgBeli_1=2991.17 | "
             "LMP-0102 Awal=340.00 Masuk=0.00 Keluar=9.00 Akhir=331.00 AkhirBeli=6537250.00 "
             "HrgBeli_1=19750.00 | "
             "LMP-0202 Awal=478.00 Masuk=0.00 Keluar=9.00 Akhir=469.00 AkhirBeli=2391900.00 "
             "HrgBeli_1=5100.00"},
            {information(12, 2026, GoodsKind::Rakit1, "year end"),
             {kLamp},
             "R1-LMP-01 Awal=0.00 Masuk=9.00 Keluar=2.00 Akhir=7.00 AkhirBeli=236764.62 "
             "HrgBeli_1=33823.52"},
            // The new year shows last year's closing before anything moves in it.
            {information(1, 2027, GoodsKind::Dasar, "before any document"), parts,
             "KBL-0301 Awal=243.00 Masuk=0.00 Keluar=0.00 Akhir=243.00 AkhirBeli=726854.82 "
             "HrgBeli_1=2991.17 | "
             "LMP-0102 Awal=331.00 Masuk=0.00 Keluar=0.00 Akhir=331.00 AkhirBeli=6537250.00 "
             "HrgBeli_1=19750.00 | "
             "LMP-0202 Awal=469.00 Masuk=0.00 Keluar=0.00 Akhir=469.00 AkhirBeli=2391900.00 "
             "HrgBeli_1=5100.00"},
            {information(1, 2027, GoodsKind::Rakit1, "before any document"),
             {kLamp},
             "R1-LMP-01 Awal=7.00 Masuk=0.00 Keluar=0.00 Akhir=7.00 AkhirBeli=236764.62 "
             "HrgBeli_1=33823.52"},
            {sale("J-2701-01", 1, jan(8), kCable, "40", "3650"),
             {kCable},
             "HPP=2991.17 STOKNILAI=119646.88 | KBL-0301 Q=203.00 V=607207.94 A=2991.17"},
            {sale("J-2701-01", 2, jan(8), kLamp, "3", "43500"),
             {kLamp},
             "HPP=33823.52 STOKNILAI=101470.55 | R1-LMP-01 Q=4.00 V=135294.07 A=33823.52"},
            {purchase("B-2701-01", jan(20), "G01", kCable, "60", "3150"),
             {kCable},
             "HPP=3150.00 STOKNILAI=189000.00 | KBL-0301 Q=263.00 V=796207.94 A=3027.41"},
            // The bulbs and fittings have not moved in 2027.
            {information(1, 2027, GoodsKind::Dasar, "after 20 Jan"), parts,
             "KBL-0301 Awal=243.00 Masuk=60.00 Keluar=40.00 Akhir=263.00 AkhirBeli=796207.94 "
             "HrgBeli_1=3027.41 | "
             "LMP-0102 Awal=331.00 Masuk=0.00 Keluar=0.00 Akhir=331.00 AkhirBeli=6537250.00 "
             "HrgBeli_1=19750.00 | "
             "LMP-0202 Awal=469.00 Masuk=0.00 Keluar=0.00 Akhir=469.00 AkhirBeli=2391900.00 "
             "HrgBeli_1=5100.00"},
            {information(1, 2027, GoodsKind::Rakit1, "after 20 Jan"),
             {kLamp},
             "R1-LMP-01 Awal=7.00 Masuk=0.00 Keluar=3.00 Akhir=4.00 AkhirBeli=135294.07 "
             "HrgBeli_1=33823.52"},
        },
        {
            QStringLiteral("KBL-0301 G01 1/2026 QNTAWL=176.00 HRGAWL=520000.00"),
            QStringLiteral("KBL-0301 G02 1/2026 QNTAWL=49.00 HRGAWL=142100.00"),
            QStringLiteral("KBL-0301 G01 11/2026 QNTPBL=120.00 HRGPBL=356850.00 QNTPNJ=105.00 "
                           "HRGPNJ=309774.92"),
            QStringLiteral("KBL-0301 G01 12/2026 QNTPNJ=50.00 HRGPNJ=149558.61 QNTBHN=27.00 "
                           "HRGBHN=80761.65"),
            QStringLiteral("KBL-0301 G02 12/2026 QNTPBL=80.00 HRGPBL=248000.00"),
            QStringLiteral("KBL-0301 G01 1/2027 QNTAWL=114.00 HRGAWL=336754.82 QNTPBL=60.00 "
                           "HRGPBL=189000.00 QNTPNJ=40.00 HRGPNJ=119646.88"),
            QStringLiteral("KBL-0301 G02 1/2027 QNTAWL=129.00 HRGAWL=390100.00"),
            QStringLiteral("LMP-0102 G01 1/2026 QNTAWL=272.00 HRGAWL=5372000.00"),
            QStringLiteral("LMP-0102 G02 1/2026 QNTAWL=68.00 HRGAWL=1343000.00"),
            QStringLiteral("LMP-0102 G01 12/2026 QNTBHN=9.00 HRGBHN=177750.00"),
            QStringLiteral("LMP-0102 G01 1/2027 QNTAWL=263.00 HRGAWL=5194250.00"),
            QStringLiteral("LMP-0102 G02 1/2027 QNTAWL=68.00 HRGAWL=1343000.00"),
            QStringLiteral("LMP-0202 G01 1/2026 QNTAWL=383.00 HRGAWL=1953300.00"),
            QStringLiteral("LMP-0202 G02 1/2026 QNTAWL=95.00 HRGAWL=484500.00"),
            QStringLiteral("LMP-0202 G01 12/2026 QNTBHN=9.00 HRGBHN=45900.00"),
            QStringLiteral("LMP-0202 G01 1/2027 QNTAWL=374.00 HRGAWL=1907400.00"),
            QStringLiteral("LMP-0202 G02 1/2027 QNTAWL=95.00 HRGAWL=484500.00"),
            QStringLiteral("R1-LMP-01 G01 12/2026 QNTPNJ=2.00 HRGPNJ=67647.03 QNTPRO=9.00 "
                           "HRGPRO=304411.65"),
            QStringLiteral("R1-LMP-01 G01 1/2027 QNTAWL=7.00 HRGAWL=236764.62 QNTPNJ=3.00 "
                           "HRGPNJ=101470.55"),
        },
        {1, 2026},
        {12, 2027},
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

// The item's pieces and value over all warehouses in the year, and its average.
QString position(Database &db, const Goods &g, int year)
{
    const GoodsKindInfo &k = goodsKind(g.kind);
    const RowSet stock =
        db.query(QStringLiteral("select sum(%1) as q, sum(%2) as v from %3 "
                                "where %4=:0 and TAHUN=:1")
                     .arg(stockBalance(), stockValueBalance(), latin(k.stock), latin(k.stockCode)),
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

// The stock rows of a kind that hold anything, of one item or of all, each
// as "ITEM WAREHOUSE MONTH/YEAR" and its non-zero `columns`, by item, year,
// month and warehouse. A January up to `lastYear` opens each warehouse with
// its closing of the year before whether its row is stored yet or not:
// posting stores it when the item first moves in the year, the
// recalculation when it reaches the month, and it is no figure of its own.
QStringList heldRows(Database &db, GoodsKind kind, const QStringList &columns, int lastYear,
                     const QString &item = {})
{
    const GoodsKindInfo &k = goodsKind(kind);
    const QString code = latin(k.stockCode);
    const RowSet rs =
        item.isEmpty()
            ? db.query(QStringLiteral("select * from %1").arg(latin(k.stock)))
            : db.query(QStringLiteral("select * from %1 where %2=:0").arg(latin(k.stock), code),
                       {item});
    using Row = std::map<QString, Fixed4>;
    std::map<std::tuple<QString, int, int, QString>, Row> rows; // item, year, month, warehouse
    std::map<std::tuple<QString, QString, int>, std::pair<Fixed4, Fixed4>> closing;
    for (qsizetype i = 0; i < rs.size(); ++i) {
        const QString itemCode = rs.text(i, code), warehouse = rs.text(i, u"KODEGDG");
        const int year = int(rs.integer(i, u"TAHUN"));
        Row &row = rows[{itemCode, year, int(rs.integer(i, u"BULAN")), warehouse}];
        for (const QString &c : stockColumns())
            row[c] = rs.fixed(i, c);
        auto &[q, v] = closing[{itemCode, warehouse, year}];
        for (const MovementColumns &m : movements()) {
            q += m.sign < 0 ? -row[latin(m.quantity)] : row[latin(m.quantity)];
            v += m.sign < 0 ? -row[latin(m.value)] : row[latin(m.value)];
        }
    }
    // In key order a year's closing is complete before the next is reached.
    for (const auto &[key, amount] : closing) {
        const auto &[itemCode, warehouse, year] = key;
        const std::tuple<QString, int, int, QString> january{itemCode, year + 1, 1, warehouse};
        if (year >= lastYear || rows.count(january) ||
            (amount.first.isZero() && amount.second.isZero()))
            continue;
        rows[january] = {{QStringLiteral("QNTAWL"), amount.first},
                         {QStringLiteral("HRGAWL"), amount.second}};
        auto &next = closing[{itemCode, warehouse, year + 1}];
        next.first += amount.first;
        next.second += amount.second;
    }
    QStringList out;
    for (const auto &[key, row] : rows) {
        const auto &[itemCode, year, month, warehouse] = key;
        QString held;
        for (const QString &c : columns) {
            const auto found = row.find(c);
            if (found != row.end() && !found->second.isZero())
                held += QStringLiteral(" %1=%2").arg(c, found->second.toString(2));
        }
        if (!held.isEmpty())
            out.append(QStringLiteral("%1 %2 %3/%4").arg(itemCode, warehouse).arg(month).arg(year) +
                       held);
    }
    return out;
}

// The movements of every stock row of the goods that holds any, in pairs.
QStringList stockRows(Database &db, const std::vector<Goods> &goods, int lastYear)
{
    QStringList pairs;
    for (const MovementColumns &m : movements())
        pairs << latin(m.quantity) << latin(m.value);
    QStringList out;
    for (const Goods &g : goods)
        out += heldRows(db, g.kind, pairs, lastYear, latin(g.code));
    return out;
}

// Posts the example's steps in their order; what each left, beside what the
// example says. The item information apart from the rest.
struct Posted
{
    QStringList expected;
    QStringList got;
    QStringList informationExpected;
    QStringList informationGot;
};

Posted post(Database &db, const Example &e)
{
    Posted p;
    const QString separator = QStringLiteral(" | ");
    for (const Step &s : e.steps) {
        const RowSet answer = db.call(s.call.args);
        const QString expected = latin(s.expected), got = observed(db, s, answer);
        if (!s.call.information) {
            p.expected.append(s.call.label + u' ' + expected);
            p.got.append(s.call.label + u' ' + got);
            continue;
        }
        // A line per item, so the one that differs shows alone.
        for (const QString &row : expected.split(separator))
            p.informationExpected.append(s.call.label + u' ' + row);
        for (const QString &row : got.split(separator))
            p.informationGot.append(s.call.label + u' ' + row);
    }
    return p;
}

// Every stock value, each line's HPP and posting record, what production
// consumed and the masters' averages; rows that hold nothing are left out,
// and each January up to `lastYear` opens with last year's closing.
QStringList snapshot(Database &db, int lastYear)
{
    QStringList out;
    QStringList lineTables{QStringLiteral("dbBelidet"), QStringLiteral("dbJualdet")};
    for (const GoodsKindInfo &k : goodsKinds()) {
        out += heldRows(db, k.kind, stockColumns(), lastYear);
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
    // every call, the stock rows at the end and the item information are
    // the figures of the document.
    void postedInDateOrder_data() { addExampleRows(); }
    void postedInDateOrder()
    {
        QFETCH(Backend, backend);
        QFETCH(int, example);
        const Example e = exampleNumbered(example);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        e.prepare(t.db());
        const Posted p = post(t.db(), e);
        const bool steps = same(p.expected, p.got);
        const bool rows = same(e.rows, stockRows(t.db(), e.goods, e.to.year));
        const bool information = same(p.informationExpected, p.informationGot);
        QVERIFY2(steps, "a step left other figures (listed above)");
        QVERIFY2(rows, "other stock rows (listed above)");
        QVERIFY2(information, "the item information shows other figures (listed above)");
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
        e.prepare(t.db());
        post(t.db(), e);
        const QStringList before = snapshot(t.db(), e.to.year);
        for (const server::RecalcStep &step : server::recalcSteps(e.from, e.to))
            server::recalcStep(t.db(), step);
        const QStringList after = snapshot(t.db(), e.to.year);
        QVERIFY2(same(before, after), "the recalculation changed what is listed above");
    }
};

QTEST_GUILESS_MAIN(TestCostExample)
#include "tst_costexample.moc"
