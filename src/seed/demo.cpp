#include "seed/seed.h"

#include "core/clock.h"
#include "core/fixed4.h"
#include "database/database.h"
#include "shell/routines.h"

#include <QStringList>

namespace stok {

namespace {

struct Code
{
    const char *code;
    const char *name;
};

const Code kGroups[] = {
    {"ELK", "Elektronik"}, {"BHN", "Bahan Baku"}, {"KMS", "Kemasan"}, {"RMT", "Rumah Tangga"}};
const Code kSubGroups[] = {{"KBL", "Kabel"},      {"LMP", "Lampu"},   {"SKL", "Saklar"},
                           {"PLS", "Plastik"},    {"LOG", "Logam"},   {"DUS", "Dus dan Karton"},
                           {"ALT", "Alat Dapur"}, {"PRT", "Perkakas"}};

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

struct Component
{
    const char *code;
    const char *kind;
    int qnt;
};

struct Composite
{
    const char *code;
    const char *name;
    std::vector<Component> parts;
};

const QString kBase = QStringLiteral("Barang Dasar");

Fixed4 priceOf(Database &db, const QString &table, const QString &codeColumn, const QString &code)
{
    const RowSet rs = db.query(
        QStringLiteral("select HRGBELI_1 from %1 where %2=:0").arg(table, codeColumn), {code});
    return rs.isEmpty() ? Fixed4() : rs.fixed(0, u"HRGBELI_1");
}

void insertComposite(Database &db, const QString &kind, const Composite &c, const QDateTime &now)
{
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
        const Fixed4 lineSell = (price * Fixed4::fromRaw(13000)).rounded(0);
        db.exec(QStringLiteral(
                    "insert into %1det(%2, KodeBrg, TipeKodeBrg, Qnt, HRGBELI_1, HRGJUAL_1, "
                    "isSave, TglInput, IDUser) values (:0, :1, :2, :3, :4, :5, 'Y', :6, 'SA')")
                    .arg(master, codeCol),
                {QString::fromUtf8(c.code), QString::fromUtf8(part.code), partKind, part.qnt,
                 QVariant::fromValue(price), QVariant::fromValue(lineSell), now});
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

} // namespace

void addDemoData(Database &db, int year, int month)
{
    const QDateTime now = Clock::now();
    Database::Transaction tx(db);
    db.exec(QStringLiteral(
        "insert into dbGudang(KodeGdg, NamaGdg) values ('G02', 'Gudang Cabang Bekasi')"));
    db.exec(QStringLiteral(
        "insert into dbValas(KodeVls, NamaVls, Kurs) values ('USD', 'Dolar Amerika', 15750)"));
    for (const Code &g : kGroups)
        db.exec(QStringLiteral("insert into dbGroup(KODEGRP, NAMAGRP) values (:0, :1)"),
                {QString::fromUtf8(g.code), QString::fromUtf8(g.name)});
    for (const Code &g : kSubGroups)
        db.exec(QStringLiteral("insert into dbSubGroup(KODESUBGRP, NAMASUBGRP) values (:0, :1)"),
                {QString::fromUtf8(g.code), QString::fromUtf8(g.name)});

    int n = 0;
    for (const Goods &g : kGoods) {
        const Fixed4 buy(g.buy);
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
        const QString warehouses[] = {QStringLiteral("G01"), QStringLiteral("G02")};
        for (int w = 0; w < 2; ++w) {
            const int q = w == 0 ? qnt : qnt / 4;
            db.exec(QStringLiteral(
                        "insert into dbStock(KODEBRG, KODEGDG, BULAN, TAHUN, QNTAWL, HRGAWL) "
                        "values (:0, :1, 1, :2, :3, :4)"),
                    {QString::fromUtf8(g.code), warehouses[w], year, q,
                     QVariant::fromValue(buy * Fixed4(q))});
        }
        ++n;
    }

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
    for (const Composite &c : rakit1)
        insertComposite(db, QStringLiteral("Rakit1"), c, now);
    for (const Composite &c : rakit2)
        insertComposite(db, QStringLiteral("Rakit2"), c, now);
    for (const Composite &c : jadi)
        insertComposite(db, QStringLiteral("Jadi"), c, now);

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
    for (const Identity &i : identities)
        db.exec(QStringLiteral("update dbCustomer set JENISID=:0, NOID=:1, NITKU=:2, EMAIL=:3 "
                               "where KodeCust=:4"),
                {QString::fromLatin1(i.kind), QString::fromLatin1(i.number),
                 QString::fromLatin1(i.nitku), QString::fromLatin1(i.email),
                 QString::fromLatin1(i.code)});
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
    const Code controllers[] = {
        {"K001", "Budi Santoso"}, {"K002", "Dewi Lestari"}, {"K003", "Agus Pratama"}};
    for (const Code &k : controllers)
        db.exec(QStringLiteral("insert into dbController(KodeController, NamaController, Kota) "
                               "values (:0, :1, 'Jakarta')"),
                {QString::fromUtf8(k.code), QString::fromUtf8(k.name)});

    db.exec(QStringLiteral("insert into dbPeriode(Pemakai, Bulan, Tahun) values ('SA', :0, :1)"),
            {IsiNol(QString::number(month), 2), QString::number(year)});
    tx.commit();
}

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
        const QString code = QStringLiteral("GB%1").arg(i, 7, 10, QLatin1Char('0'));
        const QString name = QStringLiteral("%1 %2 %3")
                                 .arg(QString::fromLatin1(words[i % wordCount]),
                                      QString::fromLatin1(traits[(i / wordCount) % traitCount]))
                                 .arg(i);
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

} // namespace stok
