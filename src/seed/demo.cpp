/*
 * Seeds a database with demo records: the firm's masters with opening stock, a history of months
 * posted through the same stored procedures the windows call, and bulk generated goods, customers
 * and suppliers. addDemoFirm runs addDemoMasters first, then for each month turns the static plan
 * into procedure calls, pays part of the customers' debts on the 25th, and finally runs the
 * server's recalculation steps over the whole span. A plan entry refers to an earlier document by
 * its index in the plan, and postMonth resolves that index to the number it gave that document in
 * the same month. generateData writes its rows under a GEN group, which holdsGeneratedData looks
 * for.
 */
#include "seed/seed.h"

#include "core/clock.h"
#include "core/fixed4.h"
#include "database/database.h"
#include "database/procedures.h"
#include "server/recalc.h"
#include "shell/routines.h"

#include <QStringList>

#include <algorithm>
#include <map>

namespace stok {

namespace {

// A code and its display name, used for groups, subgroups and controllers.
struct Code
{
    const char *code;
    const char *name;
};

// Group codes that kGoods refers to in its group column.
const Code kGroups[] = {
    {"ELK", "Elektronik"}, {"BHN", "Bahan Baku"}, {"KMS", "Kemasan"}, {"RMT", "Rumah Tangga"}};
// Subgroup codes; each goods code below starts with the code of its subgroup.
const Code kSubGroups[] = {{"KBL", "Kabel"},      {"LMP", "Lampu"},   {"SKL", "Saklar"},
                           {"PLS", "Plastik"},    {"LOG", "Logam"},   {"DUS", "Dus dan Karton"},
                           {"ALT", "Alat Dapur"}, {"PRT", "Perkakas"}};

// One base good: its group and subgroup codes must exist in the tables above, and buy is the price
// of one piece.
struct Goods
{
    const char *code;
    const char *name;
    const char *group;
    const char *subgroup;
    int buy; // price of unit 1 in rupiah
};

const Goods kGoods[] = {
    {"KBL-0101", "Kabel NYA 1.5 mm Merah", "ELK", "KBL", 3500},
    {"KBL-0102", "Kabel NYA 1.5 mm Hitam", "ELK", "KBL", 3500},
    {"KBL-0201", "Kabel NYM 2x1.5 mm", "ELK", "KBL", 7800},
    {"KBL-0202", "Kabel NYM 3x2.5 mm", "ELK", "KBL", 15250},
    {"KBL-0301", "Kabel Serabut 2x0.75", "ELK", "KBL", 2900},
    {"LMP-0101", "Lampu LED 5 Watt", "ELK", "LMP", 14500},
    {"LMP-0102", "Lampu LED 9 Watt", "ELK", "LMP", 19750},
    {"LMP-0103", "Lampu LED 12 Watt", "ELK", "LMP", 24500},
    {"LMP-0201", "Fitting Lampu E27", "ELK", "LMP", 4200},
    {"LMP-0202", "Fitting Gantung E27", "ELK", "LMP", 5100},
    {"SKL-0101", "Saklar Tunggal", "ELK", "SKL", 8900},
    {"SKL-0102", "Saklar Ganda", "ELK", "SKL", 12400},
    {"SKL-0201", "Stop Kontak Arde", "ELK", "SKL", 11300},
    {"SKL-0202", "Steker Bulat", "ELK", "SKL", 3700},
    {"PLS-0101", "Biji Plastik PP", "BHN", "PLS", 21000},
    {"PLS-0102", "Biji Plastik HDPE", "BHN", "PLS", 23500},
    {"PLS-0201", "Pewarna Plastik Putih", "BHN", "PLS", 45000},
    {"LOG-0101", "Plat Tembaga 0.3 mm", "BHN", "LOG", 128000},
    {"LOG-0102", "Sekrup 3x10", "BHN", "LOG", 150},
    {"LOG-0103", "Mur Baut M4", "BHN", "LOG", 275},
    {"LOG-0201", "Pegas Kontak", "BHN", "LOG", 320},
    {"DUS-0101", "Dus Kecil 10x10x10", "KMS", "DUS", 1150},
    {"DUS-0102", "Dus Sedang 20x20x15", "KMS", "DUS", 2300},
    {"DUS-0103", "Dus Besar 40x30x30", "KMS", "DUS", 4800},
    {"DUS-0201", "Plastik Wrap 50 cm", "KMS", "DUS", 67500},
    {"DUS-0202", "Lakban Coklat", "KMS", "DUS", 9800},
    {"ALT-0101", "Panci Aluminium 20 cm", "RMT", "ALT", 54000},
    {"ALT-0102", "Wajan Teflon 24 cm", "RMT", "ALT", 89500},
    {"ALT-0201", "Sendok Makan Stainless", "RMT", "ALT", 2750},
    {"PRT-0101", "Obeng Plus Minus", "RMT", "PRT", 16500},
    {"PRT-0102", "Tang Kombinasi 8 inci", "RMT", "PRT", 38500},
    {"PRT-0103", "Meteran 5 m", "RMT", "PRT", 22000},
};

// One line of an assembled good. kind is text: "Barang Dasar" means a base good, and any other
// text means a first-level assembly.
struct Component
{
    const char *code;
    const char *kind;
    int qnt;
};

// An assembled good with its lines, written by insertComposite into a header table and a detail
// table.
struct Composite
{
    const char *code;
    const char *name;
    std::vector<Component> parts;
};

// The kind text that sends a component's price lookup to dbBarang instead of dbBarangRakit1.
const QString kBase = QStringLiteral("Barang Dasar");

// Returns the first row's HRGBELI_1 for the code, or zero when no row matches. A component whose
// good is not yet inserted therefore adds nothing to the totals.
Fixed4 priceOf(Database &db, const QString &table, const QString &codeColumn, const QString &code)
{
    const RowSet rs = db.query(
        QStringLiteral("select HRGBELI_1 from %1 where %2=:0").arg(table, codeColumn), {code});
    return rs.isEmpty() ? Fixed4() : rs.fixed(0, u"HRGBELI_1");
}

// The caller must insert first-level assemblies before any level that uses them, because their
// prices are read back from dbBarangRakit1.
void insertComposite(Database &db, const QString &kind, const Composite &c, const QDateTime &now)
{
    // Table and column names are built from the kind suffix: "Rakit1" gives dbBarangRakit1 and the
    // detail table dbBarangRakit1det.
    const QString master = QStringLiteral("dbBarang") + kind;
    const QString codeCol = QStringLiteral("KodeBrg") + kind;
    const QString nameCol = QStringLiteral("NamaBrg") + kind;
    // The header's prices are the totals of its lines, as the dialog keeps them.
    Fixed4 buy;
    Fixed4 sell;
    for (const Component &part : c.parts) {
        const QString partKind = QString::fromUtf8(part.kind);
        const Fixed4 price =
            partKind == kBase
                ? priceOf(db, QStringLiteral("dbBarang"), QStringLiteral("KODEBRG"),
                          QString::fromUtf8(part.code))
                : priceOf(db, QStringLiteral("dbBarangRakit1"), QStringLiteral("KodeBrgRakit1"),
                          QString::fromUtf8(part.code));
        // The line's sell price is the buy price times 1.3, rounded to whole rupiah. For KBL-0201
        // at 7800 this gives 10140.
        const Fixed4 lineSell = (price * Fixed4::fromRaw(13000)).rounded(0);
        db.exec(QStringLiteral(
                    "insert into %1det(%2, KodeBrg, TipeKodeBrg, Qnt, HRGBELI_1, HRGJUAL_1, "
                    "isSave, TglInput, IDUser) values (:0, :1, :2, :3, :4, :5, 'Y', :6, 'SA')")
                    .arg(master, codeCol),
                {QString::fromUtf8(c.code), QString::fromUtf8(part.code), partKind, part.qnt,
                 QVariant::fromValue(price), QVariant::fromValue(lineSell), now});
        // Example for R1-SKL-01: buy = 8900 + 4200 + 2×7800 = 28700, and sell = 11570 + 5460 +
        // 2×10140 = 37310.
        buy += price * Fixed4(part.qnt);
        sell += lineSell * Fixed4(part.qnt);
    }
    db.exec(QStringLiteral(
                "insert into %1(%2, %3, HRGBELI_1, HRGJUAL_1, SAT1, Aktif, TglInput, IDUser) "
                "values (:0, :1, :2, :3, 'PCS', 0, :4, 'SA')")
                .arg(master, codeCol, nameCol),
            {QString::fromUtf8(c.code), QString::fromUtf8(c.name), QVariant::fromValue(buy),
             QVariant::fromValue(sell), now});
}

// The firm's masters with their opening stock as the first inflow of
// `openingYear`, and SA's working period.
void addDemoMasters(Database &db, int openingYear, int year, int month)
{
    // One timestamp is shared by every row this call inserts.
    const QDateTime now = Clock::now();
    Database::Transaction tx(db);
    // Only G02 is inserted; the opening stock below also uses G01, which is taken to exist
    // already.
    db.exec(QStringLiteral(
        "insert into dbGudang(KodeGdg, NamaGdg) values ('G02', 'Gudang Cabang Bekasi')"));
    db.exec(QStringLiteral(
        "insert into dbValas(KodeVls, NamaVls, Kurs) values ('USD', 'Dolar Amerika', 15750)"));
    // Groups and subgroups go in before the goods that refer to them.
    for (const Code &g : kGroups)
        db.exec(QStringLiteral("insert into dbGroup(KODEGRP, NAMAGRP) values (:0, :1)"),
                {QString::fromUtf8(g.code), QString::fromUtf8(g.name)});
    for (const Code &g : kSubGroups)
        db.exec(QStringLiteral("insert into dbSubGroup(KODESUBGRP, NAMASUBGRP) values (:0, :1)"),
                {QString::fromUtf8(g.code), QString::fromUtf8(g.name)});

    // n counts the goods. It picks the storage location (R1 to R6, cycling) and the opening
    // quantity, and it marks the last good.
    int n = 0;
    for (const Goods &g : kGoods) {
        const Fixed4 buy(g.buy);
        // Example: KBL-0101 at 3500 sells at 4375. The second and third units hold 12 and 144
        // pieces, so their prices are 12× and 144× the first.
        const Fixed4 sell = (buy * Fixed4::fromRaw(12500)).rounded(0); // 25 % margin
        db.exec(
            QStringLiteral(
                "insert into dbBarang(KODEBRG, NAMABRG, KODEGRP, KODESUBGRP, SAT_1, SAT_2, SAT_3, "
                "ISI1, ISI2, ISI3, ISI, HRGBELI_1, HRGBELI_2, HRGBELI_3, HRGJUAL_1, HRGJUAL_2, "
                "HRGJUAL_3, HRGJLMIN_1, QNTMIN, QNTMAX, PERKIRAAN, LOKASI, AKTIF, TGLINPUT, "
                "PEMAKAI, HRGAVG) "
                "values (:0, :1, :2, :3, 'PCS', 'LSN', 'DUS', 1, 12, 144, 1, :4, :5, :6, :7, :8, "
                ":9, "
                ":10, 10, 1000, '1140', :11, :12, :13, 'SA', :4)"),
            {QString::fromUtf8(g.code), QString::fromUtf8(g.name), QString::fromUtf8(g.group),
             QString::fromUtf8(g.subgroup), QVariant::fromValue(buy),
             QVariant::fromValue(buy * Fixed4(12)), QVariant::fromValue(buy * Fixed4(144)),
             QVariant::fromValue(sell), QVariant::fromValue(sell * Fixed4(12)),
             QVariant::fromValue(sell * Fixed4(144)), QVariant::fromValue(buy),
             QStringLiteral("R%1").arg(n % 6 + 1), n == int(std::size(kGoods)) - 1 ? 1 : 0, now});
        // Opening stock of the year in the first warehouse, and some in the second,
        // at the buy price, which is therefore the average cost too.
        const int qnt = 50 + (n * 37) % 400;
        // The stock rows are for month 1 of openingYear, in both warehouses.
        const QString warehouses[] = {QStringLiteral("G01"), QStringLiteral("G02")};
        for (int w = 0; w < 2; ++w) {
            // Example: n = 1 gives qnt = 50 + 37 = 87, so 87 pieces in G01 and 87/4 = 21 in G02.
            // The value is buy × q in each warehouse.
            const int q = w == 0 ? qnt : qnt / 4;
            db.exec(QStringLiteral(
                        "insert into dbStock(KODEBRG, KODEGDG, BULAN, TAHUN, QNTAWL, HRGAWL) "
                        "values (:0, :1, 1, :2, :3, :4)"),
                    {QString::fromUtf8(g.code), warehouses[w], openingYear, q,
                     QVariant::fromValue(buy * Fixed4(q))});
        }
        // Increments after the insert so the first good has n = 0; for n = 11, qnt is 50 + 407 %
        // 400 = 57.
        ++n;
    }

    // First-level assemblies built only from base goods.
    const std::vector<Composite> rakit1 = {
        {"R1-SKL-01",
         "Modul Saklar Lampu",
         {{"SKL-0101", "Barang Dasar", 1},
          {"LMP-0201", "Barang Dasar", 1},
          {"KBL-0201", "Barang Dasar", 2}}},
        {"R1-KBL-01",
         "Kabel Roll Siap Pakai",
         {{"KBL-0202", "Barang Dasar", 5},
          {"SKL-0202", "Barang Dasar", 1},
          {"SKL-0201", "Barang Dasar", 1}}},
        {"R1-LMP-01",
         "Lampu Gantung Rakitan",
         {{"LMP-0102", "Barang Dasar", 1},
          {"LMP-0202", "Barang Dasar", 1},
          {"KBL-0301", "Barang Dasar", 3}}},
    };
    // Second-level assemblies that use first-level ones. They must follow rakit1 so their
    // component prices are found.
    const std::vector<Composite> rakit2 = {
        {"R2-PNL-01",
         "Panel Listrik Rumah",
         {{"R1-SKL-01", "Barang Rakit I", 4},
          {"R1-KBL-01", "Barang Rakit I", 1},
          {"LOG-0102", "Barang Dasar", 12}}},
        {"R2-LMP-01",
         "Paket Lampu Teras",
         {{"R1-LMP-01", "Barang Rakit I", 2}, {"SKL-0101", "Barang Dasar", 1}}},
    };
    // Finished goods. "Barang Rakit" is not kBase, so R1-SKL-01's price is read from
    // dbBarangRakit1.
    const std::vector<Composite> jadi = {
        {"BJ-PKT-01",
         "Paket Instalasi Listrik",
         {{"R1-SKL-01", "Barang Rakit", 3},
          {"KBL-0201", "Barang Dasar", 10},
          {"DUS-0102", "Barang Dasar", 1}}},
        {"BJ-PKT-02",
         "Paket Dapur Hemat",
         {{"ALT-0101", "Barang Dasar", 1},
          {"ALT-0102", "Barang Dasar", 1},
          {"ALT-0201", "Barang Dasar", 6},
          {"DUS-0103", "Barang Dasar", 1}}},
        {"BJ-PKT-03",
         "Paket Perkakas Rumah",
         {{"PRT-0101", "Barang Dasar", 1},
          {"PRT-0102", "Barang Dasar", 1},
          {"PRT-0103", "Barang Dasar", 1},
          {"DUS-0102", "Barang Dasar", 1}}},
    };
    // This order lets each level read the prices of the level before it.
    for (const Composite &c : rakit1)
        insertComposite(db, QStringLiteral("Rakit1"), c, now);
    for (const Composite &c : rakit2)
        insertComposite(db, QStringLiteral("Rakit2"), c, now);
    for (const Composite &c : jadi)
        insertComposite(db, QStringLiteral("Jadi"), c, now);

    // Shared by customers and suppliers; term and limit are written only for customers.
    struct Partner
    {
        const char *code;
        const char *name;
        const char *address;
        const char *city;
        const char *phone;
        int term;
        qint64 limit;
    };
    const Partner customers[] = {
        {"C0001", "Toko Sinar Terang", "Jl. Mangga Dua Raya 12", "Jakarta", "021-6123456", 30,
         50000000},
        {"C0002", "CV Cahaya Abadi", "Jl. Pahlawan 45", "Surabaya", "031-5321789", 45, 75000000},
        {"C0003", "UD Maju Jaya", "Jl. Asia Afrika 88", "Bandung", "022-4201133", 14, 25000000},
        {"C0004", "Toko Listrik Sentosa", "Jl. Gajah Mada 7", "Semarang", "024-3551200", 30,
         40000000},
        {"C0005", "PT Graha Elektrik", "Jl. Sudirman Kav. 21", "Jakarta", "021-5709911", 60,
         150000000},
        {"C0006", "Toko Berkah Rumah Tangga", "Jl. Malioboro 150", "Yogyakarta", "0274-561234", 7,
         10000000},
    };
    // The limit goes into both Plafond and Plafon through the same :6 placeholder.
    for (const Partner &c : customers)
        db.exec(QStringLiteral(
                    "insert into dbCustomer(KodeCust, NamaCust, Alamat, Kota, Telpon, Negara, "
                    "JatuhTempo, Plafond, Plafon) values (:0, :1, :2, :3, :4, 'Indonesia', "
                    ":5, :6, :6)"),
                {QString::fromUtf8(c.code), QString::fromUtf8(c.name), QString::fromUtf8(c.address),
                 QString::fromUtf8(c.city), QString::fromUtf8(c.phone), c.term, c.limit});
    // What the tax office knows the firm and its customers by, so that the
    // month's tax invoices can be exported at once: firms by NPWP and the
    // NITKU of the place delivered to, shopkeepers by the owner's NIK.
    db.exec(QStringLiteral("update dbkoneksi set NPWP='0013456789012000', "
                           "NITKU='0013456789012000000000'"));
    // A customer's tax identity: kind is NPWP or NIK, and an empty NITKU or email is written as an
    // empty string.
    struct Identity
    {
        const char *code;
        const char *kind;
        const char *number;
        const char *nitku;
        const char *email;
    };
    const Identity identities[] = {
        {"C0001", "NPWP", "0021436587091000", "0021436587091000000000", "pajak@sinarterang.co.id"},
        {"C0002", "NPWP", "0732165498615000", "0732165498615000000001", ""},
        {"C0003", "NIK", "3273012503780004", "", ""},
        {"C0004", "NPWP", "0854123697518000", "0854123697518000000000", "sentosa@example.com"},
        {"C0005", "NPWP", "0019283746501000", "0019283746501000000000", "finance@graha.co.id"},
        {"C0006", "NIK", "3471046708850002", "", ""},
    };
    // These are updates, so they depend on the customer rows inserted just above.
    for (const Identity &i : identities)
        db.exec(QStringLiteral("update dbCustomer set JENISID=:0, NOID=:1, NITKU=:2, EMAIL=:3 "
                               "where KodeCust=:4"),
                {QString::fromLatin1(i.kind), QString::fromLatin1(i.number),
                 QString::fromLatin1(i.nitku), QString::fromLatin1(i.email),
                 QString::fromLatin1(i.code)});
    // Term and limit are zero and are not written for suppliers.
    const Partner suppliers[] = {
        {"S0001", "PT Kabel Nusantara", "Kawasan Industri Pulogadung Blok C", "Jakarta",
         "021-4600123", 0, 0},
        {"S0002", "PT Terang Lestari", "Jl. Raya Bogor Km 28", "Depok", "021-8711222", 0, 0},
        {"S0003", "CV Plastindo Makmur", "Jl. Industri Raya 3", "Tangerang", "021-5523344", 0, 0},
        {"S0004", "UD Kemasan Prima", "Jl. Rungkut Industri 9", "Surabaya", "031-8490055", 0, 0},
    };
    for (const Partner &s : suppliers)
        db.exec(QStringLiteral(
                    "insert into dbSupplier(KodeSupp, NamaSupp, Alamat, Kota, Telpon, Negara) "
                    "values (:0, :1, :2, :3, :4, 'Indonesia')"),
                {QString::fromUtf8(s.code), QString::fromUtf8(s.name), QString::fromUtf8(s.address),
                 QString::fromUtf8(s.city), QString::fromUtf8(s.phone)});
    // Sales controllers; the planned sales order refers to K001.
    const Code controllers[] = {
        {"K001", "Budi Santoso"}, {"K002", "Dewi Lestari"}, {"K003", "Agus Pratama"}};
    for (const Code &k : controllers)
        db.exec(QStringLiteral("insert into dbController(KodeController, NamaController, Kota) "
                               "values (:0, :1, 'Jakarta')"),
                {QString::fromUtf8(k.code), QString::fromUtf8(k.name)});

    // The working period is stored as text: month 3 becomes "03", and the year as its digits.
    db.exec(QStringLiteral("insert into dbPeriode(Pemakai, Bulan, Tahun) values ('SA', :0, :1)"),
            {zeroPad(QString::number(month), 2), QString::number(year)});
    // All the masters become visible at once at this commit.
    tx.commit();
}

// ---- The demo's history: documents posted as the windows post them --------

enum class DocType { Purchase, PurchaseReturn, Order, Sale, SalesReturn, Production, Correction };

// One document line. For a correction, qnt is the count in and qntOut the count out. price is a
// whole-rupiah amount and is zero for production and corrections.
struct DemoLine
{
    const char *item;
    // The kind passes through goodsKind(...).text to JenisBrg on sale and purchase lines.
    GoodsKind kind = GoodsKind::Dasar;
    int qnt = 0; // pieces moved; a correction's in
    int price = 0;
    int qntOut = 0; // a correction's out
};

// One document of every demo month. `source` names the document of the same
// month a return takes back or a sale delivers (its index in the plan).
struct PlannedDoc
{
    // The day in each month. The largest is 23, so the date is valid in every month.
    int day;
    DocType type;
    // A supplier code for purchases and returns, or a customer code for orders, sales and sales
    // returns.
    const char *partner = "";
    const char *vat = ""; // "", "+" on top, "I" included
    int creditDays = -1;  // a credit sale's term; -1 cash
    // The defaults of {} and -1 let entries name only the fields they use.
    std::vector<DemoLine> lines = {};
    int source = -1;
    // Picks the production or correction procedure and its item parameter through kindNames.
    GoodsKind kind = GoodsKind::Dasar; // production and corrections
    // Sent only with a sales order.
    const char *controller = "";
};

// Built once. A source index must point to an earlier entry, because postMonth only holds numbers
// for entries up to the current one.
const std::vector<PlannedDoc> &monthPlan()
{
    using K = GoodsKind;
    // Sale prices are the goods' buy prices times 1.25. For LMP-0102, 19750 × 1.25 = 24687.5,
    // stored as 24688. The goods made on days 11 and 12 are what the day-14 sale sells.
    static const std::vector<PlannedDoc> plan = {
        {.day = 2,
         .type = DocType::Purchase,
         .partner = "S0001",
         .lines = {{"KBL-0201", K::Dasar, 120, 7800},
                   {"KBL-0202", K::Dasar, 60, 15250},
                   {"SKL-0101", K::Dasar, 80, 8900}}},
        {.day = 3,
         .type = DocType::Purchase,
         .partner = "S0002",
         .vat = "+",
         .lines = {{"LMP-0101", K::Dasar, 100, 14500},
                   {"LMP-0102", K::Dasar, 90, 19750},
                   {"LMP-0201", K::Dasar, 150, 4200}}},
        {.day = 5,
         .type = DocType::Order,
         .partner = "C0001",
         .lines = {{"KBL-0201", K::Dasar, 20, 9750}, {"LMP-0101", K::Dasar, 15, 18125}},
         .controller = "K001"},
        {.day = 7,
         .type = DocType::Sale,
         .partner = "C0001",
         .lines = {{"KBL-0201", K::Dasar, 20, 9750}, {"LMP-0101", K::Dasar, 15, 18125}},
         .source = 2},
        {.day = 9,
         .type = DocType::Sale,
         .partner = "C0002",
         .vat = "+",
         .creditDays = 30,
         .lines = {{"SKL-0101", K::Dasar, 25, 11125},
                   {"LMP-0102", K::Dasar, 30, 24688},
                   {"KBL-0202", K::Dasar, 10, 19063}}},
        {.day = 11,
         .type = DocType::Production,
         .lines = {{"R1-SKL-01", K::Rakit1, 6}, {"R1-LMP-01", K::Rakit1, 6}},
         .kind = K::Rakit1},
        {.day = 12,
         .type = DocType::Production,
         .lines = {{"R2-LMP-01", K::Rakit2, 2}},
         .kind = K::Rakit2},
        {.day = 12,
         .type = DocType::Production,
         .lines = {{"BJ-PKT-01", K::Jadi, 2}},
         .kind = K::Jadi},
        {.day = 14,
         .type = DocType::Sale,
         .partner = "C0005",
         .vat = "I",
         .creditDays = 60,
         .lines = {{"BJ-PKT-01", K::Jadi, 1, 285000}, {"R1-LMP-01", K::Rakit1, 1, 95000}}},
        {.day = 16,
         .type = DocType::SalesReturn,
         .partner = "C0002",
         .vat = "+",
         .lines = {{"LMP-0102", K::Dasar, 2, 24688}},
         .source = 4},
        {.day = 17,
         .type = DocType::PurchaseReturn,
         .partner = "S0001",
         .lines = {{"KBL-0202", K::Dasar, 4, 15250}},
         .source = 0},
        {.day = 19,
         .type = DocType::Correction,
         .lines = {{"SKL-0202", K::Dasar, 5, 0, 0}, {"DUS-0102", K::Dasar, 0, 0, 3}},
         .kind = K::Dasar},
        {.day = 19,
         .type = DocType::Correction,
         .lines = {{"R1-KBL-01", K::Rakit1, 2}},
         .kind = K::Rakit1},
        {.day = 19,
         .type = DocType::Correction,
         .lines = {{"R2-LMP-01", K::Rakit2, 0, 0, 1}},
         .kind = K::Rakit2},
        {.day = 19,
         .type = DocType::Correction,
         .lines = {{"BJ-PKT-01", K::Jadi, 1}},
         .kind = K::Jadi},
        {.day = 21,
         .type = DocType::Sale,
         .partner = "C0004",
         .creditDays = 30,
         .lines = {{"KBL-0201", K::Dasar, 40, 9750}, {"R1-SKL-01", K::Rakit1, 2, 52000}}},
        {.day = 23,
         .type = DocType::Sale,
         .partner = "C0003",
         .lines = {{"ALT-0101", K::Dasar, 4, 67500}, {"PRT-0103", K::Dasar, 6, 27500}}},
    };
    // Entry 2 is the order that entry 3 delivers; entry 4 is the sale that entry 9 takes back;
    // entry 0 is the purchase that entry 10 returns.
    return plan;
}

// For each goods kind, the procedures and the item parameter used to post it. Base goods have no
// production procedure.
struct KindNames
{
    GoodsKind kind;
    const char *production;
    const char *correction;
    const char *itemParam;
};

// Linear search over four rows; an unlisted kind falls back to the base-goods row.
const KindNames &kindNames(GoodsKind kind)
{
    static const KindNames names[] = {
        {GoodsKind::Dasar, nullptr, "sp_Koreksi", "KodeBrg"},
        {GoodsKind::Rakit1, "sp_PrdBarangRakit1", "sp_KoreksiBarangRakit1", "KodeBrgRakit1"},
        {GoodsKind::Rakit2, "sp_PrdBarangRakit2", "sp_KoreksiBarangRakit2", "KodeBrgRakit2"},
        {GoodsKind::Jadi, "sp_PrdBarangJadi", "sp_KoreksiBarangJadi", "KodeBrgJadi"},
    };
    for (const KindNames &n : names) {
        if (n.kind == kind)
            return n;
    }
    return names[0];
}

// Document numbers as the windows give them: seven digits, the month, the
// kind's infix, the year; counted per kind and month.
QString documentNumber(DocType type, const QDate &date, int sequence)
{
    // Only orders and sales have a kind infix; every other type gets a plain "/".
    const char *infix = type == DocType::Order ? "/SO/" : type == DocType::Sale ? "/RQ/" : "/";
    // Example: the third sale of month 5 gives "0000003/05/RQ/" followed by the four-digit year.
    return zeroPad(QString::number(sequence), 7) + u'/' +
           zeroPad(QString::number(date.month()), 2) + QLatin1String(infix) +
           QString::number(date.year());
}

// Purchases and their returns share one procedure, and so do sales and their returns. The Kodet
// argument set in lineCall tells them apart.
QString lineProcedure(const PlannedDoc &d)
{
    switch (d.type) {
    case DocType::Purchase:
    case DocType::PurchaseReturn:
        return QStringLiteral("sp_Blr");
    case DocType::Order:
        return QStringLiteral("sp_SO");
    case DocType::Sale:
    case DocType::SalesReturn:
        return QStringLiteral("sp_Jlr");
    case DocType::Production:
        return QString::fromLatin1(kindNames(d.kind).production);
    case DocType::Correction:
        return QString::fromLatin1(kindNames(d.kind).correction);
    }
    // Reached only for a value outside the enum; the result is an empty procedure name.
    return {};
}

// One line's call, with the arguments the document's window sends; the
// header's with the first line.
ProcedureArgs lineCall(const PlannedDoc &d, const DemoLine &l, const QString &number,
                       const QString &source, const QDate &date, int urut, const QDateTime &entry)
{
    // Every line sends the same arguments, including the header fields. The first line's Urut is
    // 1.
    ProcedureArgs a(lineProcedure(d));
    const QString item = QString::fromUtf8(l.item);
    const QVariant price = QVariant::fromValue(Fixed4(l.price));
    a.set(u"Choice", QStringLiteral("I"))
        .set(u"NoBukti", number)
        .set(u"Urut", urut)
        .set(u"Satuan", QStringLiteral("PCS"))
        .set(u"Nosat", 1)
        .set(u"TglInput", entry)
        .set(u"Pemakai", QStringLiteral("SA"))
        .set(u"Tanggal", date.startOfDay());
    // Corrections always go to warehouse G01 at price zero, with separate in and out quantities.
    if (d.type == DocType::Correction)
        return a.set(QString::fromLatin1(kindNames(d.kind).itemParam), item)
            .set(u"Isi", 1)
            .set(u"Harga", QVariant::fromValue(Fixed4()))
            .set(u"Kodegdg", QStringLiteral("G01"))
            .set(u"Keterangan", QStringLiteral("Stock opname"))
            .set(u"qntIn", QVariant::fromValue(Fixed4(l.qnt)))
            .set(u"qntOut", QVariant::fromValue(Fixed4(l.qntOut)));
    // Quantity and unit content apply to every branch that follows.
    a.set(u"Qnt", QVariant::fromValue(Fixed4(l.qnt))).set(u"Isi1", 1);
    // Production lines carry no price and always use Kodet BL.
    if (d.type == DocType::Production)
        return a.set(QString::fromLatin1(kindNames(d.kind).itemParam), item)
            .set(u"Kodet", QStringLiteral("BL"))
            .set(u"Harga", QVariant::fromValue(Fixed4()));
    const bool returned = d.type == DocType::PurchaseReturn || d.type == DocType::SalesReturn;
    // A cash document (creditDays -1) sends tipe T and hari 0. A credit sale of 30 days sends K
    // and 30.
    a.set(u"Kodet", returned ? QStringLiteral("BR") : QStringLiteral("BL"))
        .set(u"Harga", price)
        .set(u"JenisBrg", QString::fromLatin1(goodsKind(l.kind).text))
        .set(u"kodeCust", QString::fromLatin1(d.partner))
        .set(u"ppn", QString::fromLatin1(d.vat))
        .set(u"tipe", d.creditDays < 0 ? QStringLiteral("T") : QStringLiteral("K"))
        .set(u"hari", std::max(d.creditDays, 0));
    if (d.type == DocType::Purchase || d.type == DocType::PurchaseReturn) {
        // The supplier invoice number repeats the sequence digits: "0000001/..." becomes
        // "F-0000001".
        a.set(u"KodeBrg", item).set(u"noFaktur", QStringLiteral("F-") + number.left(7));
        if (returned)
            a.set(u"NoPBL", source);
        return a;
    }
    // Every sale-side line, whatever its kind, names its item through KodeBrgJadi.
    a.set(u"KodeBrgJadi", item);
    if (d.type == DocType::Order)
        a.set(u"KodeController", QString::fromLatin1(d.controller));
    else if (d.type == DocType::SalesReturn)
        a.set(u"NoPnj", source);
    else if (!source.isEmpty())
        a.set(u"NoSo", source);
    return a;
}

// The month's documents in the plan's order up to `last`, numbered per kind.
void postMonth(Database &db, const QDate &first, const QDate &last)
{
    // Counters are per DocType and restart for each call, so numbering restarts every month.
    std::map<DocType, int> sequence;
    std::vector<QString> numbers;
    int entered = 0;
    // The plan's order is the posting order, so a document is always posted after any document it
    // takes back or delivers.
    for (const PlannedDoc &d : monthPlan()) {
        const QDate date(first.year(), first.month(), d.day);
        // The number is made even for documents after last. This keeps numbers aligned with plan
        // indices for source lookups.
        numbers.push_back(documentNumber(d.type, date, ++sequence[d.type]));
        // Only in the current month are later days skipped, which stops the history at today.
        if (date > last)
            continue;
        const QString source = d.source >= 0 ? numbers[size_t(d.source)] : QString();
        int urut = 0;
        for (const DemoLine &l : d.lines) {
            // Entered in the order of the plan, one a minute from eight.
            const QDateTime entry(date, QTime(8, 0).addSecs(60 * ++entered));
            db.call(lineCall(d, l, numbers.back(), source, date, ++urut, entry));
        }
    }
}

// Each customer who owes something at the month's 25th pays half of it,
// rounded down to a thousand; an unpaid part stays open for the ledger.
void postPayments(Database &db, const QDate &date)
{
    // Each row gives a customer and what remains unpaid as of this date, as the procedure returns
    // it.
    const RowSet owed =
        db.call(ProcedureArgs(u"sp_selectjatuhtempo").set(u"Tanggal", date.startOfDay()));
    for (qsizetype i = 0; i < owed.size(); ++i) {
        // Dividing the raw value by Scale × 2000 takes half of the amount in thousands and
        // truncates. Owed 1,234,567 gives 617, so 617,000 is paid.
        const qint64 thousands = owed.fixed(i, u"sisajmltagihan").raw() / (Fixed4::Scale * 2000);
        const Fixed4 amount = Fixed4(int(thousands)) * Fixed4(1000);
        // Customers owing less than 2000, or nothing, are skipped.
        if (amount <= Fixed4())
            continue;
        db.call(ProcedureArgs(u"sp_JatuhTempo")
                    .set(u"kodecust", owed.text(i, u"kodecust"))
                    .set(u"Tanggal", date.startOfDay())
                    .set(u"PembayaranK", QVariant::fromValue(amount))
                    .set(u"Carabayar", QStringLiteral("Transfer"))
                    .set(u"Ketcarabayar", QStringLiteral("BCA"))
                    .set(u"Keterangan", QStringLiteral("Pembayaran piutang")));
    }
}

} // namespace

// Only the masters: the opening stock and the working period both use the same year, and no
// documents are posted.
void addDemoData(Database &db, int year, int month)
{
    addDemoMasters(db, year, year, month);
}

void addDemoFirm(Database &db, const QDate &today)
{
    // History starts on the first of the month kDemoHistoryMonths before today's month.
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-kDemoHistoryMonths);
    // This outer transaction holds the masters, every posted month and the recalculation.
    Database::Transaction tx(db);
    addDemoMasters(db, first.year(), today.year(), today.month());
    for (QDate month = first; month <= today; month = month.addMonths(1)) {
        // A month runs to its last day, or to today for the current month.
        const QDate last = std::min(month.addMonths(1).addDays(-1), today);
        postMonth(db, month, last);
        // The 25th is skipped in the current month if today is earlier.
        const QDate payday(month.year(), month.month(), 25);
        if (payday <= last)
            postPayments(db, payday);
    }
    // Posted in date order, so this only writes the month-end averages and
    // marks every row as counted.
    for (const server::RecalcStep &step :
         server::recalcSteps({first.month(), first.year()}, {today.month(), today.year()}))
        server::recalcStep(db, step);
    tx.commit();
}

// Can run more than once for the group and subgroup, which are inserted only when absent. Goods,
// customers and suppliers are always inserted, with codes taken from their counts.
void generateData(Database &db, const GenerateOptions &options)
{
    const QDateTime now = Clock::now();
    Database::Transaction tx(db);
    db.exec(QStringLiteral("insert into dbGroup(KODEGRP, NAMAGRP) select 'GEN', 'Barang Generik' "
                           "where not exists (select 1 from dbGroup where KODEGRP='GEN')"));
    db.exec(QStringLiteral("insert into dbSubGroup(KODESUBGRP, NAMASUBGRP) select 'GEN', 'Generik' "
                           "where not exists (select 1 from dbSubGroup where KODESUBGRP='GEN')"));
    static const char *const words[] = {"Kabel",   "Lampu",  "Saklar", "Panci", "Sekrup", "Baut",
                                        "Plastik", "Kertas", "Botol",  "Gelas", "Piring", "Kain",
                                        "Cat",     "Lem",    "Pipa",   "Keran"};
    static const char *const traits[] = {"Merah",    "Biru",    "Hijau", "Besar", "Kecil", "Super",
                                         "Ekonomis", "Premium", "Tebal", "Tipis", "Putih", "Hitam"};
    const int wordCount = int(std::size(words));
    const int traitCount = int(std::size(traits));
    for (int i = 0; i < options.goods; ++i) {
        // The index zero-padded to seven digits: i = 42 gives GB0000042.
        const QString code = QStringLiteral("GB%1").arg(i, 7, 10, QLatin1Char('0'));
        // The word cycles every 16 goods and the trait every 16 × 12. For i = 17 the name is
        // "Lampu Biru 17".
        const QString name = QStringLiteral("%1 %2 %3")
                                 .arg(QString::fromLatin1(words[i % wordCount]),
                                      QString::fromLatin1(traits[(i / wordCount) % traitCount]))
                                 .arg(i);
        // Buy prices run from 1000 upward: i = 1 gives 8919, which sells at 11149 after the 1.25
        // markup and rounding.
        const Fixed4 buy = Fixed4(1000 + (i * 7919) % 250000);
        db.exec(QStringLiteral(
                    "insert into dbBarang(KODEBRG, NAMABRG, KODEGRP, KODESUBGRP, SAT_1, SAT_2, "
                    "SAT_3, ISI1, ISI2, ISI3, HRGBELI_1, HRGJUAL_1, AKTIF, TGLINPUT, PEMAKAI) "
                    "values (:0, :1, 'GEN', 'GEN', 'PCS', 'LSN', 'DUS', 1, 12, 144, :2, :3, "
                    "0, :4, 'SA')"),
                {code, name, QVariant::fromValue(buy),
                 QVariant::fromValue((buy * Fixed4::fromRaw(12500)).rounded(0)), now});
    }
    for (int i = 0; i < options.customers; ++i)
        db.exec(
            QStringLiteral("insert into dbCustomer(KodeCust, NamaCust, Kota, JatuhTempo, Plafond) "
                           "values (:0, :1, 'Jakarta', 30, 10000000)"),
            {QStringLiteral("GC%1").arg(i, 7, 10, QLatin1Char('0')),
             QStringLiteral("Pelanggan %1").arg(i)});
    for (int i = 0; i < options.suppliers; ++i)
        db.exec(QStringLiteral(
                    "insert into dbSupplier(KodeSupp, NamaSupp, Kota) values (:0, :1, 'Jakarta')"),
                {QStringLiteral("GS%1").arg(i, 7, 10, QLatin1Char('0')),
                 QStringLiteral("Pemasok %1").arg(i)});
    tx.commit();
}

bool holdsGeneratedData(Database &db)
{
    // The GEN group written by generateData serves as the marker, whatever the goods, customers or
    // suppliers tables hold.
    return !db.query(QStringLiteral("select 1 from dbGroup where KODEGRP='GEN'")).isEmpty();
}

} // namespace stok
