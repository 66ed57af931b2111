#include "database/procedurespec.h"

#include "core/access.h"
#include "core/goodskinds.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace stok {

namespace {

using Params = std::vector<ParamSpec>;

ParamSpec text(const char *name, int width)
{
    return {QString::fromLatin1(name), ParamType::Text, width, 0, false};
}

// The user who writes the row.
ParamSpec user(const char *name, int width)
{
    return {QString::fromLatin1(name), ParamType::Text, width, 0, true};
}

ParamSpec dec(const char *name)
{
    return {QString::fromLatin1(name), ParamType::Decimal, 18, 2, false};
}

ParamSpec integer(const char *name)
{
    return {QString::fromLatin1(name), ParamType::Integer, 0, 0, false};
}

ParamSpec smallInt(const char *name)
{
    return {QString::fromLatin1(name), ParamType::SmallInt, 0, 0, false};
}

ParamSpec dateTime(const char *name)
{
    return {QString::fromLatin1(name), ParamType::DateTime, 0, 0, false};
}

ParamSpec bit(const char *name)
{
    return {QString::fromLatin1(name), ParamType::Bit, 0, 0, false};
}

ProcedureSpec proc(const char *name, Params params)
{
    return {QString::fromLatin1(name), std::move(params), false, {}};
}

Params concat(Params head, const Params &tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Opening stock of one item, for each goods kind.
Params openingStockCheck(const char *item)
{
    return {text(item, 20), integer("bulan"), integer("tahun")};
}

Params openingStockSet(const char *item)
{
    return {text(item, 20), smallInt("Bulan"), integer("Tahun"),
            dec("QntAwl"),  dec("HrgAWL"),     text("KodeGdg", 3)};
}

// The three composite kinds share one signature; only the key and name differ.
// IDUser is stored on the goods row (50 wide) as well as on its components.
Params compositeGoods(const char *item, const char *name)
{
    return {text("Mode", 5),      text(item, 20),          text(name, 100),  integer("Aktif"),
            text("KodeBrg", 20),  text("TipeKodeBrg", 20), dec("Qnt"),       text("isSave", 1),
            dateTime("tglInput"), user("IDUser", 50),      dec("Hrgbeli_1"), dec("Hrgjual_1"),
            dec("totHrgbeli_1"),  dec("totHrgjual_1"),     text("sat1", 50)};
}

// Suppliers and controllers take the customer's first seventeen parameters.
Params partner(int taxNumberWidth)
{
    return {text("Choice", 1),
            text("KodeCust", 20),
            text("NamaCust", 255),
            text("Alamat", 255),
            text("Kota", 100),
            text("Telpon", 100),
            text("Fax", 100),
            text("Person", 25),
            text("Rekening", 30),
            text("Negara", 15),
            text("NPWP", taxNumberWidth),
            text("Status", 3),
            dec("Plafon"),
            text("kepada", 50),
            text("att", 50),
            text("cc", 50),
            dec("Toleransi")};
}

// The first 36 parameters every trade and production line procedure shares.
// The partner code is as wide as the partner tables' key, so that no code is
// cut short on the document header.
Params tradeLine(const char *item, int userWidth, const char *linkedDocument)
{
    return {text("Choice", 1),
            text("Kodet", 2),
            text("NoBukti", 20),
            integer("Urut"),
            text(item, 20),
            dec("Qnt"),
            text("Satuan", 5),
            smallInt("Nosat"),
            dec("Isi1"),
            dec("Harga"),
            dec("DiscP"),
            dec("DiscRP"),
            dateTime("TglInput"),
            user("Pemakai", userWidth),
            dateTime("Tanggal"),
            text("NoSo", 20),
            text("Keterangan", 40),
            text(linkedDocument, 20),
            text("kodeCust", 20),
            text("KodeGdg", 3),
            text("KodeVls", 3),
            text("ppn", 1),
            text("tipe", 1),
            smallInt("hari"),
            dec("kurs"),
            dec("disc"),
            dec("Ongkos"),
            dec("Lain"),
            text("NOsjln", 20),
            dateTime("Tglterima"),
            dateTime("Tglfpj"),
            text("noSeri", 40),
            text("bulanfpj", 10),
            text("perkiraan", 20),
            text("kodesls", 10),
            text("HargaCustom", 1)};
}

// One signature for the four correction kinds. The remark is as wide as the
// correction header's column, so the first line stores it whole.
Params correction(const char *item)
{
    return {text("Choice", 1),    text("NoBukti", 15), integer("Urut"),     text(item, 20),
            dec("Harga"),         text("Satuan", 5),   smallInt("Nosat"),   dec("Isi"),
            dateTime("TglInput"), user("Pemakai", 10), dateTime("Tanggal"), text("Keterangan", 100),
            text("Kodegdg", 3),   dec("qntIn"),        dec("qntOut")};
}

std::vector<ProcedureSpec> declaredProcedures()
{
    const Params tradeReport = {integer("Urutan"), dateTime("Tgl1"), dateTime("Tgl2"),
                                text("Code", 30), text("Code2", 30)};
    const Params stockReport = {text("Tipe", 2),  text("Ppn", 1),   text("Gdg", 10),
                                dateTime("Tgl1"), dateTime("Tgl2"), text("Code", 30),
                                text("Code2", 30)};
    const Params returnable = {text("Nobukti", 20), text("KodeBrg", 20)};
    const Params recalcMonth = {integer("bulan"), integer("tahun"), integer("tipebrg")};

    return {
        // Masters: goods, opening stock, groups and partners
        proc("sp_barang",
             {text("choice", 1),   text("kodebrg", 20), text("namabrg", 40),   text("KodeGrp", 20),
              text("Sat_1", 5),    text("Sat_2", 5),    text("Sat_3", 5),      dec("Isi1"),
              dec("Isi2"),         dec("Isi3"),         dec("HrgBeli_1"),      dec("HrgBeli_2"),
              dec("HrgBeli_3"),    dec("HrgJual_1"),    dec("HrgJual_2"),      dec("HrgJual_3"),
              dec("HrgJLMin_1"),   dec("HrgJLMin_2"),   dec("QntMin"),         dateTime("TglInput"),
              dateTime("TglBeli"), user("Pemakai", 10), text("Perkiraan", 15), text("Lokasi", 50),
              integer("Aktif"),    dec("DiskonToko"),   dec("QntMax"),         integer("Kategori"),
              dec("QntAwal"),      dec("RpAwal"),       text("kodesubgrp", 20)}),
        proc("sp_cekstockawal", openingStockCheck("kodebrg")),
        proc("Sp_SetQnt", openingStockSet("KodeBrg")),
        proc("sp_barangJadi", compositeGoods("KodeBrgJadi", "NamaBrgJadi")),
        proc("sp_barangRakit1", compositeGoods("KodeBrgRakit1", "NamaBrgRakit1")),
        proc("sp_barangRakit2", compositeGoods("KodeBrgRakit2", "NamaBrgRakit2")),
        // Our own: the lines a composite dialog writes beside its kind's procedure: "S"
        // copies the lines of `Sumber`, "U" changes one line's quantity or prices.
        proc("sp_KomponenBarang",
             {text("Choice", 1), text("JenisBrg", 20), text("Kode", 20), text("Sumber", 20),
              text("Komponen", 20), text("TipeKodeBrg", 20), dec("Qnt"), dec("Hrgbeli_1"),
              dec("Hrgjual_1"), dateTime("tglInput"), user("IDUser", 50)}),
        proc("sp_cekstockawalBarangJadi", openingStockCheck("kodebrgjadi")),
        proc("sp_cekstockawalBarangRakit1", openingStockCheck("kodebrgRakit1")),
        proc("sp_cekstockawalBarangRakit2", openingStockCheck("kodebrgRakit2")),
        proc("Sp_SetQntBarangJadi", openingStockSet("KodeBrgjadi")),
        proc("Sp_SetQntBarangRakit1", openingStockSet("KodeBrgRakit1")),
        proc("Sp_SetQntBarangRakit2", openingStockSet("KodeBrgRakit2")),
        proc("Sp_Grp", {text("Choice", 1), text("KodeGrp", 20), text("NamaGrp", 100)}),
        proc("Sp_SubGrp", {text("Choice", 1), text("KodeSubGrp", 20), text("NamaSubGrp", 100)}),
        proc("Sp_Customer", concat(partner(40), {integer("jatuhtempo"), dec("plafond")})),
        proc("Sp_Supplier", partner(20)),
        proc("Sp_Controller", partner(20)),
        // Our own: the barcode of one unit of an item of any kind (empty: none).
        proc("sp_SimpanBarcode",
             {text("JenisBrg", 20), text("KodeBrg", 20), text("Satuan", 50), text("Barcode", 48)}),

        // Trade documents: line procedures and the checks made before a line is saved
        proc("sp_Blr", concat(tradeLine("KodeBrg", 20, "NoPBL"),
                              {text("noFaktur", 20), text("JenisBrg", 50)})),
        proc("sp_Jlr", concat(tradeLine("KodeBrgJadi", 20, "NoPnj"), {text("JenisBrg", 50)})),
        // Konfirmasi: the user who may exceed the customer's credit limit said so.
        proc("sp_SO",
             concat(tradeLine("KodeBrgJadi", 10, "NoPnj"),
                    {text("KodeController", 20), text("JenisBrg", 50), bit("Konfirmasi")})),
        // Our own: moves a purchase's postings after its header's date or warehouse changed.
        proc("sp_RepostBeli", {text("NoBukti", 20), text("Kodet", 2)}),
        // Our own: a sale's or sales return's totals again after its header's
        // discount or VAT mode changed.
        proc("sp_TotalJual", {text("NoBukti", 20), text("Kodet", 2)}),
        // Our own: a document window's header save, the columns of the window's
        // kind (Dokumen: its number kind) and what follows from them. The rate
        // keeps the four decimals its field takes.
        proc("sp_SimpanHeader", {text("Dokumen", 3),
                                 text("NoBukti", 20),
                                 dateTime("Tanggal"),
                                 dec("Disc"),
                                 text("Tipe", 1),
                                 integer("Hari"),
                                 text("KodeVls", 3),
                                 {QStringLiteral("Kurs"), ParamType::Decimal, 18, 4, false},
                                 text("Keterangan", 100),
                                 text("PPn", 1),
                                 text("NoSJLN", 20),
                                 dateTime("TglTerima"),
                                 dateTime("TglFPJ"),
                                 text("NoSeri", 40),
                                 text("BulanFPJ", 10),
                                 text("NoFaktur", 20),
                                 text("KodeCust", 20),
                                 text("KodeController", 20)}),
        proc("sp_cekQntReturBeli", returnable),
        proc("sp_cekQntReturJual", returnable),
        proc("sp_cekQntSO", {text("Nobukti", 20), text("KodeBrgJadi", 20)}),
        proc("sp_GetSisaPlafond", {dateTime("tanggal"), text("kodecust", 20)}),
        // Our own: the orders saved over a customer's credit limit, in a period.
        proc("sp_reportPlafondLewat", {dateTime("Tgl1"), dateTime("Tgl2")}),

        // Production
        proc("sp_PrdBarangJadi", tradeLine("KodeBrgJadi", 10, "NoPnj")),
        proc("sp_PrdBarangRakit1", tradeLine("KodeBrgRakit1", 10, "NoPnj")),
        proc("sp_PrdBarangRakit2", tradeLine("KodeBrgRakit2", 10, "NoPnj")),

        // Stock corrections
        proc("sp_Koreksi", correction("KodeBrg")),
        proc("sp_KoreksiBarangJadi", correction("KodeBrgJadi")),
        proc("sp_KoreksiBarangRakit1", correction("KodeBrgRakit1")),
        proc("sp_KoreksiBarangRakit2", correction("KodeBrgRakit2")),

        // Recalculation of stock and average prices
        proc("sp_proseshitungulangprep", recalcMonth),
        proc("sp_proseshitungulang", concat(recalcMonth, {text("kodebrg", 25)})),

        // Period reports
        proc("sp_reportBeli", tradeReport),
        proc("sp_reportReturBeli", tradeReport),
        proc("sp_reportJual", tradeReport),
        proc("sp_reportReturJual", tradeReport),
        proc("sp_reportSO", concat(tradeReport, {integer("status")})),
        proc("Proc_LapPrdBarangjadi", stockReport),
        proc("Proc_LapPrdBarangRakit1", stockReport),
        proc("Proc_LapPrdBarangRakit2", stockReport),
        proc("Proc_LapKoreksi", stockReport),
        proc("Proc_LapKoreksiBarangJadi", stockReport),
        proc("Proc_LapKoreksiBarangRakit1", stockReport),
        proc("Proc_LapKoreksiBarangRakit2", stockReport),

        // Inquiries
        proc("Sp_info", {integer("Tahun"), integer("Bulan"), integer("nosat")}),
        proc("sp_DaftarHargaTerakhir", {integer("Urutan"), text("Code1", 30), text("Code2", 30),
                                        dateTime("Tgl1"), dateTime("Tgl2")}),

        // The dashboard (our own): its figures for a working month.
        proc("sp_DashboardStok", {integer("bulan"), integer("tahun")}),
        proc("sp_DashboardJual", {integer("bulan"), integer("tahun")}),
        proc("sp_DashboardPerputaran", {integer("bulan"), integer("tahun")}),
        proc("sp_DashboardPiutang", {dateTime("Tanggal")}),

        // Receivables
        proc("sp_selectjatuhtempo", {dateTime("Tanggal")}),
        proc("sp_selectjatuhtempodet", {dateTime("Tanggal")}),
        proc("sp_JatuhTempo",
             {text("kodecust", 20), dateTime("Tanggal"), dec("PembayaranK"), text("Carabayar", 20),
              text("Ketcarabayar", 100), text("Keterangan", 100)}),
        proc("sp_UndoJatuhTempo", {text("kodecust", 20), dateTime("Tanggal")}),
        proc("sp_reportjatuhtempo",
             {dateTime("awal"), dateTime("akhir"), text("awalCust", 20), text("akhirCust", 20)}),
        // Our own: the open amounts of each customer by days overdue at a day, and the
        // customer statement (the ledger with its ageing at the period's end).
        proc("sp_umurpiutang", {dateTime("Tanggal"), text("awalCust", 20), text("akhirCust", 20)}),
        proc("sp_rekeningpiutang",
             {dateTime("awal"), dateTime("akhir"), text("awalCust", 20), text("akhirCust", 20)}),

        // Tax invoices
        proc("Sp_getnoppn", {integer("bulan"), integer("tahun"), dateTime("tanggal"),
                             text("nobukti", 20), text("ppn", 4)}),
        proc("sp_parameterPPN", {text("namaprsh", 80), text("alamat", 100), text("npwp", 40),
                                 text("namapenandatangan", 80), text("kotapenandatangan", 60),
                                 text("nourutpajakdepan", 30), text("nourutpajakbelakang", 20)}),
        // Our own: what the upload file to the tax office takes from the masters, and the
        // number the tax office gives an invoice.
        proc("sp_CustomerPajak",
             {text("KodeCust", 20), text("JENISID", 10), text("NOID", 40), text("NITKU", 22),
              text("EMAIL", 100), text("KODENEGARA", 3), text("KODETRX", 2)}),
        proc("sp_BarangPajak", {text("JenisBrg", 50), text("KodeBrg", 20), text("KODEPAJAK", 6),
                                text("OPTPAJAK", 1)}),
        proc("sp_SatuanPajak", {text("SATUAN", 50), text("KODESATUAN", 7)}),
        proc("sp_NoFakturPajak", {text("NoBukti", 20), text("NOFAKTURPAJAK", 20)}),

        // Administration (our own): the writes of the period, lock and user dialogs.
        proc("sp_SetPeriode", {user("Pemakai", 20), integer("Bulan"), integer("Tahun")}),
        proc("sp_LockPeriode", {integer("Tahun"), text("Kunci", 12)}),
        proc("sp_HapusUser", {text("UserID", 20)}),

        // Packing list of a sale
        proc("sp_jualpackinglist",
             {text("Choice", 1), text("NOBUKTI", 20), integer("URUT"), text("KODEBRGJADI", 20),
              text("PACK", 50), dec("QNT"), dec("ISI"), dec("TOTAL"), dateTime("TGLINPUT"),
              user("PEMAKAI", 10), dec("Harga"), text("JenisBrg", 50)}),
    };
}

// Procedures that change nothing: anyone may run them.
const char *const kReaders[] = {
    "sp_cekQntReturBeli",
    "sp_cekQntReturJual",
    "sp_cekQntSO",
    "sp_GetSisaPlafond",
    "sp_reportPlafondLewat",
    "sp_reportBeli",
    "sp_reportReturBeli",
    "sp_reportJual",
    "sp_reportReturJual",
    "sp_reportSO",
    "Proc_LapPrdBarangjadi",
    "Proc_LapPrdBarangRakit1",
    "Proc_LapPrdBarangRakit2",
    "Proc_LapKoreksi",
    "Proc_LapKoreksiBarangJadi",
    "Proc_LapKoreksiBarangRakit1",
    "Proc_LapKoreksiBarangRakit2",
    "Sp_info",
    "sp_DaftarHargaTerakhir",
    "sp_selectjatuhtempo",
    "sp_selectjatuhtempodet",
    "sp_reportjatuhtempo",
    "sp_umurpiutang",
    "sp_rekeningpiutang",
    "sp_DashboardStok",
    "sp_DashboardJual",
    "sp_DashboardPerputaran",
    "sp_DashboardPiutang",
};

struct Writer
{
    const char *procedure;
    std::vector<ProcedureRight> rights;
};

ProcedureRight lineCode(Access access, const char *kodet)
{
    return {code(access), QStringLiteral("Kodet"), QString::fromLatin1(kodet)};
}

ProcedureRight documentOf(Access access, const char *document)
{
    return {code(access), QStringLiteral("Dokumen"), QString::fromLatin1(document)};
}

ProcedureRight goodsKindOf(Access access, GoodsKind kind)
{
    return {code(access), QStringLiteral("JenisBrg"), QString::fromLatin1(goodsKind(kind).text)};
}

// Each kind of goods from its own master window.
std::vector<ProcedureRight> eachGoodsMaster()
{
    return {goodsKindOf(Access::BaseGoods, GoodsKind::Dasar),
            goodsKindOf(Access::Assembly1Goods, GoodsKind::Rakit1),
            goodsKindOf(Access::Assembly2Goods, GoodsKind::Rakit2),
            goodsKindOf(Access::FinishedGoods, GoodsKind::Jadi)};
}

// Each writing procedure and the windows (menu access codes) that run it.
// Purchases and sales share their line procedure with their returns; the
// line code tells them apart. The opening-stock check makes the month-1 rows
// it looks for, so it writes too.
const Writer kWriters[] = {
    {"Sp_Grp", {{.access = code(Access::Groups)}}},
    {"Sp_SubGrp", {{.access = code(Access::SubGroups)}}},
    {"sp_barang", {{.access = code(Access::BaseGoods)}}},
    {"sp_cekstockawal", {{.access = code(Access::BaseGoods)}}},
    {"Sp_SetQnt", {{.access = code(Access::BaseGoods)}}},
    {"Sp_Customer", {{.access = code(Access::Customers)}}},
    {"Sp_Supplier", {{.access = code(Access::Suppliers)}}},
    {"sp_barangJadi", {{.access = code(Access::FinishedGoods)}}},
    {"sp_cekstockawalBarangJadi", {{.access = code(Access::FinishedGoods)}}},
    {"Sp_SetQntBarangJadi", {{.access = code(Access::FinishedGoods)}}},
    {"sp_barangRakit1", {{.access = code(Access::Assembly1Goods)}}},
    {"sp_cekstockawalBarangRakit1", {{.access = code(Access::Assembly1Goods)}}},
    {"Sp_SetQntBarangRakit1", {{.access = code(Access::Assembly1Goods)}}},
    {"sp_barangRakit2", {{.access = code(Access::Assembly2Goods)}}},
    {"sp_cekstockawalBarangRakit2", {{.access = code(Access::Assembly2Goods)}}},
    {"Sp_SetQntBarangRakit2", {{.access = code(Access::Assembly2Goods)}}},
    {"Sp_Controller", {{.access = code(Access::Controllers)}}},
    {"sp_KomponenBarang",
     {goodsKindOf(Access::FinishedGoods, GoodsKind::Jadi),
      goodsKindOf(Access::Assembly1Goods, GoodsKind::Rakit1),
      goodsKindOf(Access::Assembly2Goods, GoodsKind::Rakit2)}},
    {"sp_SimpanBarcode", eachGoodsMaster()},
    {"sp_Blr", {lineCode(Access::Purchases, "BL"), lineCode(Access::PurchaseReturns, "BR")}},
    {"sp_RepostBeli", {lineCode(Access::Purchases, "BL"), lineCode(Access::PurchaseReturns, "BR")}},
    {"sp_Jlr", {lineCode(Access::Sales, "BL"), lineCode(Access::SalesReturns, "BR")}},
    {"sp_TotalJual", {lineCode(Access::Sales, "BL"), lineCode(Access::SalesReturns, "BR")}},
    {"sp_SimpanHeader",
     {documentOf(Access::Purchases, "PBL"), documentOf(Access::Sales, "PNJ"),
      documentOf(Access::PurchaseReturns, "RBL"), documentOf(Access::SalesReturns, "RPJ"),
      documentOf(Access::FinishedProduction, "PRD"), documentOf(Access::Assembly1Production, "PR1"),
      documentOf(Access::Assembly2Production, "PR2"), documentOf(Access::SalesOrders, "SO"),
      documentOf(Access::BaseCorrection, "KRD"), documentOf(Access::Assembly1Correction, "KR1"),
      documentOf(Access::Assembly2Correction, "KR2"),
      documentOf(Access::FinishedCorrection, "KRJ")}},
    {"Sp_getnoppn", {{.access = code(Access::Sales)}}},
    {"sp_jualpackinglist", {{.access = code(Access::Sales)}}},
    {"sp_PrdBarangJadi", {{.access = code(Access::FinishedProduction)}}},
    {"sp_PrdBarangRakit1", {{.access = code(Access::Assembly1Production)}}},
    {"sp_PrdBarangRakit2", {{.access = code(Access::Assembly2Production)}}},
    {"sp_SO", {{.access = code(Access::SalesOrders)}}},
    {"sp_JatuhTempo", {{.access = code(Access::DueDates)}}},
    {"sp_UndoJatuhTempo", {{.access = code(Access::DueDates)}}},
    {"sp_proseshitungulangprep", {{.access = code(Access::Recalculation)}}},
    {"sp_proseshitungulang", {{.access = code(Access::Recalculation)}}},
    {"sp_Koreksi", {{.access = code(Access::BaseCorrection)}}},
    {"sp_KoreksiBarangRakit1", {{.access = code(Access::Assembly1Correction)}}},
    {"sp_KoreksiBarangRakit2", {{.access = code(Access::Assembly2Correction)}}},
    {"sp_KoreksiBarangJadi", {{.access = code(Access::FinishedCorrection)}}},
    {"sp_parameterPPN", {{.access = code(Access::TaxInvoices)}}},
    {"sp_CustomerPajak", {{.access = code(Access::Customers)}}},
    {"sp_BarangPajak", eachGoodsMaster()},
    {"sp_SatuanPajak", {{.access = code(Access::TaxInvoices)}}},
    {"sp_NoFakturPajak", {{.access = code(Access::TaxInvoices)}}},
    {"sp_SetPeriode", {{.access = code(Access::Periods)}}},
    {"sp_LockPeriode", {{.access = code(Access::PeriodLocks)}}},
    {"sp_HapusUser", {{.access = administratorAccess}}},
};

ProcedureSpec &declared(std::vector<ProcedureSpec> &catalog, const char *name)
{
    for (ProcedureSpec &spec : catalog) {
        if (spec.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return spec;
    }
    throw std::logic_error(std::string("rights of an undeclared procedure ") + name);
}

std::vector<ProcedureSpec> buildCatalog()
{
    std::vector<ProcedureSpec> catalog = declaredProcedures();
    for (const char *name : kReaders)
        declared(catalog, name).readsOnly = true;
    for (const Writer &w : kWriters)
        declared(catalog, w.procedure).rights = w.rights;
    return catalog;
}

} // namespace

const std::vector<ProcedureSpec> &procedureCatalog()
{
    static const std::vector<ProcedureSpec> catalog = buildCatalog();
    return catalog;
}

std::vector<int> accessCodesFor(const ProcedureSpec &spec, const QStringList &args)
{
    if (spec.rights.empty())
        return {administratorAccess};
    std::vector<int> codes;
    for (const ProcedureRight &r : spec.rights) {
        if (!r.param.isEmpty()) {
            qsizetype at = 0;
            while (at < qsizetype(spec.params.size()) &&
                   spec.params[size_t(at)].name.compare(r.param, Qt::CaseInsensitive) != 0)
                ++at;
            if (args.value(at).trimmed().compare(r.value, Qt::CaseInsensitive) != 0)
                continue;
        }
        codes.push_back(r.access);
    }
    return codes;
}

} // namespace stok
