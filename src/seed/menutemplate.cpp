/*
 * Builds, once, the fixed list of menu rows that seeds the administrator's menu. A static table of
 * level, caption and access right is walked in order, and each row gets a key made of two-digit
 * counters, one pair per level from the top. menuTemplate keeps the result in a function-local
 * static, so the build runs on the first call and every later call returns the same vector.
 * Captions are stored as their untranslated source text; QT_TRANSLATE_NOOP only marks them, in the
 * context "stok::Menu", so translation tools can extract them.
 */
#include "seed/seed.h"

#include "core/access.h"

#include <QtGlobal>

namespace stok {

namespace {

// Captions are data, stored in Indonesian and translated as the menu is shown;
// two digits of L1 per level keep every row after its parent.
std::vector<MenuRow> build()
{
    // A row of the source table: level 0 is a heading on the menu bar, level 1 an entry under it,
    // and level 2 an entry under a level-1 heading such as "Produksi".
    struct Item
    {
        int level;
        const char *caption;
        Access access{}; // none on a heading or a separator
    };
    // Order is part of the data: the key loop below needs each level-2 row to follow its level-1
    // parent and each level-1 row to follow its heading. "-" is a separator; it is not wrapped in
    // QT_TRANSLATE_NOOP and, like a heading, carries no right. "&&" is Qt's escape for a literal
    // ampersand in menu text.
    static const Item items[] = {
        {0, QT_TRANSLATE_NOOP("stok::Menu", "File")},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Setup Menu"), Access::UsersAndRights},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Setup Periode"), Access::Periods},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Lock Periode"), Access::PeriodLocks},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Setup Perusahaan"), Access::FirmSetup},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Backup Data"), Access::Backup},
        {1, "-"},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Login Ulang"), Access::LoginAgain},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Keluar"), Access::CloseProgram},
        {0, QT_TRANSLATE_NOOP("stok::Menu", "Master")},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Group"), Access::Groups},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Sub Group"), Access::SubGroups},
        {1, "-"},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Barang Dasar"), Access::BaseGoods},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Barang Rakit I"), Access::Assembly1Goods},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Barang Rakit II"), Access::Assembly2Goods},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Barang Jadi"), Access::FinishedGoods},
        {1, "-"},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Customer"), Access::Customers},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Supplier"), Access::Suppliers},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Controller"), Access::Controllers},
        {0, QT_TRANSLATE_NOOP("stok::Menu", "Transaksi")},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Pembelian"), Access::Purchases},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Retur Pembelian"), Access::PurchaseReturns},
        {1, "-"},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Sales Order (SO)"), Access::SalesOrders},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Penjualan"), Access::Sales},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Retur Penjualan"), Access::SalesReturns},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Faktur Pajak"), Access::TaxInvoices},
        {1, "-"},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Produksi")},
        {2, QT_TRANSLATE_NOOP("stok::Menu", "Produksi Barang Rakit I"),
         Access::Assembly1Production},
        {2, QT_TRANSLATE_NOOP("stok::Menu", "Produksi Barang Rakit II"),
         Access::Assembly2Production},
        {2, QT_TRANSLATE_NOOP("stok::Menu", "Produksi Barang Jadi"), Access::FinishedProduction},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Koreksi Stock")},
        {2, QT_TRANSLATE_NOOP("stok::Menu", "Koreksi Barang Dasar"), Access::BaseCorrection},
        {2, QT_TRANSLATE_NOOP("stok::Menu", "Koreksi Barang Rakit I"), Access::Assembly1Correction},
        {2, QT_TRANSLATE_NOOP("stok::Menu", "Koreksi Barang Rakit II"),
         Access::Assembly2Correction},
        {2, QT_TRANSLATE_NOOP("stok::Menu", "Koreksi Barang Jadi"), Access::FinishedCorrection},
        // A right, not a window: the rights editor shows it, the menu bar does not.
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Boleh Melebihi Plafond Kredit"),
         Access::ExceedCreditLimit},
        {0, QT_TRANSLATE_NOOP("stok::Menu", "Laporan")},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Laporan Pembelian"), Access::PurchaseReport},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Laporan Retur Pembelian"),
         Access::PurchaseReturnReport},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Laporan Penjualan"), Access::SalesReport},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Laporan Retur Penjualan"), Access::SalesReturnReport},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Laporan SO"), Access::SalesOrderReport},
        {1, "-"},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Laporan Produksi")},
        {2, QT_TRANSLATE_NOOP("stok::Menu", "Laporan Produksi Barang Rakit I"),
         Access::Assembly1ProductionReport},
        {2, QT_TRANSLATE_NOOP("stok::Menu", "Laporan Produksi Barang Rakit II"),
         Access::Assembly2ProductionReport},
        {2, QT_TRANSLATE_NOOP("stok::Menu", "Laporan Produksi Barang Jadi"),
         Access::FinishedProductionReport},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Laporan Koreksi")},
        {2, QT_TRANSLATE_NOOP("stok::Menu", "Laporan Koreksi Barang Dasar"),
         Access::BaseCorrectionReport},
        {2, QT_TRANSLATE_NOOP("stok::Menu", "Laporan Koreksi Barang Rakit I"),
         Access::Assembly1CorrectionReport},
        {2, QT_TRANSLATE_NOOP("stok::Menu", "Laporan Koreksi Barang Rakit II"),
         Access::Assembly2CorrectionReport},
        {2, QT_TRANSLATE_NOOP("stok::Menu", "Laporan Koreksi Barang Jadi"),
         Access::FinishedCorrectionReport},
        {1, "-"},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Laporan Saldo Piutang Customer"),
         Access::ReceivableLedger},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Laporan Umur Piutang"), Access::AgeingReport},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Laporan Melebihi Plafond"), Access::CreditLimitReport},
        {0, QT_TRANSLATE_NOOP("stok::Menu", "Informasi")},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Informasi Barang"), Access::ItemInformation},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Daftar Harga Terakhir"), Access::LastPrices},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Jatuh Tempo / Saldo Piutang Customer"),
         Access::DueDates},
        {1, "-"},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Hitung Ulang Stock && Harga Rata-Rata"),
         Access::Recalculation},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Dashboard"), Access::Dashboard},
        {0, QT_TRANSLATE_NOOP("stok::Menu", "Window")},
    };
    std::vector<MenuRow> rows;
    // One running counter and one key prefix per level. The six slots allow levels 0 to 5,
    // although the table uses only 0 to 2; a level outside 0 to 5 would index past both arrays.
    int counters[6] = {0, 0, 0, 0, 0, 0};
    QString prefix[6];
    for (const Item &it : items) {
        // Bumping this level and zeroing every deeper level restarts the numbering under each new
        // parent. After "Transaksi" the level-1 counter starts again from zero, so "Pembelian" is
        // numbered 01 under it.
        ++counters[it.level];
        for (int l = it.level + 1; l < 6; ++l)
            counters[l] = 0;
        // The key is the parent's key plus this row's own two-digit counter. Tracing the table:
        // File is "01", Master "02", Transaksi "03". Under Transaksi, "Produksi" is the ninth
        // level-1 row (separators count), so its key is "0309" and its first child is "030901".
        // rightJustified does not truncate, so a hundredth sibling would get three digits;
        // siblings must stay below 100 to keep the width fixed.
        const QString key = (it.level > 0 ? prefix[it.level - 1] : QString()) +
                            QString::number(counters[it.level]).rightJustified(2, u'0');
        // Keeps this row's key for its children to extend. A deeper prefix left over from an
        // earlier branch goes stale, but it is overwritten before use because a child always comes
        // after its own parent.
        prefix[it.level] = key;
        // The access right is stored as the integer code() gives for it; a heading or separator
        // passes the value-initialised Access.
        rows.push_back({it.level, key, QString::fromUtf8(it.caption), code(it.access)});
    }
    return rows;
}

} // namespace

const std::vector<MenuRow> &menuTemplate()
{
    // A function-local static is initialised once, and thread-safely, on first use; the returned
    // reference stays valid for the rest of the program.
    static const std::vector<MenuRow> rows = build();
    return rows;
}

} // namespace stok
