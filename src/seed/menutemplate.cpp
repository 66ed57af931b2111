#include "seed/seed.h"

namespace stok {

namespace {

// Captions are data; two digits of L1 per level keep every row after its parent.
std::vector<MenuRow> build()
{
    struct Item
    {
        int level;
        const char *caption;
        int access;
    };
    static const Item items[] = {
        {0, "File", 0},
        {1, "Setup Menu", 1},
        {1, "Setup Periode", 2},
        {1, "Lock Periode", 5},
        {1, "Setup Perusahaan", 6},
        {1, "Backup Data", 7},
        {1, "-", 0},
        {1, "Login Ulang", 3},
        {1, "Keluar", 4},
        {0, "Master", 0},
        {1, "Group", 11},
        {1, "Sub Group", 12},
        {1, "-", 0},
        {1, "Barang Dasar", 13},
        {1, "Barang Rakit I", 17},
        {1, "Barang Rakit II", 18},
        {1, "Barang Jadi", 16},
        {1, "-", 0},
        {1, "Customer", 14},
        {1, "Supplier", 15},
        {1, "Controller", 19},
        {0, "Transaksi", 0},
        {1, "Pembelian", 21},
        {1, "Retur Pembelian", 23},
        {1, "-", 0},
        {1, "Sales Order (SO)", 28},
        {1, "Penjualan", 22},
        {1, "Retur Penjualan", 24},
        {1, "Faktur Pajak", 391},
        {1, "-", 0},
        {1, "Produksi", 0},
        {2, "Produksi Barang Rakit I", 26},
        {2, "Produksi Barang Rakit II", 27},
        {2, "Produksi Barang Jadi", 25},
        {1, "Koreksi Stock", 0},
        {2, "Koreksi Barang Dasar", 51},
        {2, "Koreksi Barang Rakit I", 52},
        {2, "Koreksi Barang Rakit II", 53},
        {2, "Koreksi Barang Jadi", 54},
        {0, "Laporan", 0},
        {1, "Laporan Pembelian", 31},
        {1, "Laporan Retur Pembelian", 33},
        {1, "Laporan Penjualan", 32},
        {1, "Laporan Retur Penjualan", 34},
        {1, "Laporan SO", 38},
        {1, "-", 0},
        {1, "Laporan Produksi", 0},
        {2, "Laporan Produksi Barang Rakit I", 36},
        {2, "Laporan Produksi Barang Rakit II", 37},
        {2, "Laporan Produksi Barang Jadi", 35},
        {1, "Laporan Koreksi", 0},
        {2, "Laporan Koreksi Barang Dasar", 56},
        {2, "Laporan Koreksi Barang Rakit I", 57},
        {2, "Laporan Koreksi Barang Rakit II", 58},
        {2, "Laporan Koreksi Barang Jadi", 59},
        {1, "-", 0},
        {1, "Laporan Saldo Piutang Customer", 39},
        {0, "Informasi", 0},
        {1, "Informasi Barang", 41},
        {1, "Daftar Harga Terakhir", 43},
        {1, "Jatuh Tempo / Saldo Piutang Customer", 29},
        {1, "-", 0},
        {1, "Hitung Ulang Stock && Harga Rata-Rata", 42},
        {0, "Window", 0},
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
