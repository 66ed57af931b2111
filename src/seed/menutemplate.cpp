#include "seed/seed.h"

#include <QtGlobal>

namespace stok {

namespace {

// Captions are data, stored in Indonesian and translated as the menu is shown;
// two digits of L1 per level keep every row after its parent.
std::vector<MenuRow> build()
{
    struct Item
    {
        int level;
        const char *caption;
        int access;
    };
    static const Item items[] = {
        {0, QT_TRANSLATE_NOOP("stok::Menu", "File"), 0},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Setup Menu"), 1},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Setup Periode"), 2},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Lock Periode"), 5},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Setup Perusahaan"), 6},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Backup Data"), 7},
        {1, "-", 0},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Login Ulang"), 3},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Keluar"), 4},
        {0, QT_TRANSLATE_NOOP("stok::Menu", "Master"), 0},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Group"), 11},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Sub Group"), 12},
        {1, "-", 0},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Barang Dasar"), 13},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Barang Rakit I"), 17},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Barang Rakit II"), 18},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Barang Jadi"), 16},
        {1, "-", 0},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Customer"), 14},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Supplier"), 15},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Controller"), 19},
        {0, QT_TRANSLATE_NOOP("stok::Menu", "Transaksi"), 0},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Pembelian"), 21},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Retur Pembelian"), 23},
        {1, "-", 0},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Sales Order (SO)"), 28},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Penjualan"), 22},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Retur Penjualan"), 24},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Faktur Pajak"), 391},
        {1, "-", 0},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Produksi"), 0},
        {2, QT_TRANSLATE_NOOP("stok::Menu", "Produksi Barang Rakit I"), 26},
        {2, QT_TRANSLATE_NOOP("stok::Menu", "Produksi Barang Rakit II"), 27},
        {2, QT_TRANSLATE_NOOP("stok::Menu", "Produksi Barang Jadi"), 25},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Koreksi Stock"), 0},
        {2, QT_TRANSLATE_NOOP("stok::Menu", "Koreksi Barang Dasar"), 51},
        {2, QT_TRANSLATE_NOOP("stok::Menu", "Koreksi Barang Rakit I"), 52},
        {2, QT_TRANSLATE_NOOP("stok::Menu", "Koreksi Barang Rakit II"), 53},
        {2, QT_TRANSLATE_NOOP("stok::Menu", "Koreksi Barang Jadi"), 54},
        // A right, not a window: the rights editor shows it, the menu bar does not.
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Boleh Melebihi Plafond Kredit"), 46},
        {0, QT_TRANSLATE_NOOP("stok::Menu", "Laporan"), 0},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Laporan Pembelian"), 31},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Laporan Retur Pembelian"), 33},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Laporan Penjualan"), 32},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Laporan Retur Penjualan"), 34},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Laporan SO"), 38},
        {1, "-", 0},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Laporan Produksi"), 0},
        {2, QT_TRANSLATE_NOOP("stok::Menu", "Laporan Produksi Barang Rakit I"), 36},
        {2, QT_TRANSLATE_NOOP("stok::Menu", "Laporan Produksi Barang Rakit II"), 37},
        {2, QT_TRANSLATE_NOOP("stok::Menu", "Laporan Produksi Barang Jadi"), 35},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Laporan Koreksi"), 0},
        {2, QT_TRANSLATE_NOOP("stok::Menu", "Laporan Koreksi Barang Dasar"), 56},
        {2, QT_TRANSLATE_NOOP("stok::Menu", "Laporan Koreksi Barang Rakit I"), 57},
        {2, QT_TRANSLATE_NOOP("stok::Menu", "Laporan Koreksi Barang Rakit II"), 58},
        {2, QT_TRANSLATE_NOOP("stok::Menu", "Laporan Koreksi Barang Jadi"), 59},
        {1, "-", 0},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Laporan Saldo Piutang Customer"), 39},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Laporan Umur Piutang"), 44},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Laporan Melebihi Plafond"), 47},
        {0, QT_TRANSLATE_NOOP("stok::Menu", "Informasi"), 0},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Informasi Barang"), 41},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Daftar Harga Terakhir"), 43},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Jatuh Tempo / Saldo Piutang Customer"), 29},
        {1, "-", 0},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Hitung Ulang Stock && Harga Rata-Rata"), 42},
        {1, QT_TRANSLATE_NOOP("stok::Menu", "Dashboard"), 48},
        {0, QT_TRANSLATE_NOOP("stok::Menu", "Window"), 0},
    };
    std::vector<MenuRow> rows;
    int counters[6] = {0, 0, 0, 0, 0, 0};
    QString prefix[6];
    for (const Item &it : items) {
        ++counters[it.level];
        for (int l = it.level + 1; l < 6; ++l)
            counters[l] = 0;
        const QString key = (it.level > 0 ? prefix[it.level - 1] : QString()) +
                            QString::number(counters[it.level]).rightJustified(2, u'0');
        prefix[it.level] = key;
        rows.push_back({it.level, key, QString::fromUtf8(it.caption), it.access});
    }
    return rows;
}

} // namespace

const std::vector<MenuRow> &menuTemplate()
{
    static const std::vector<MenuRow> rows = build();
    return rows;
}

} // namespace stok
