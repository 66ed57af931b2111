<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="id">
<context>
    <name>stok::BrowseKinds</name>
    <message>
        <source>Kode</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Nama Barang</source>
        <translation>Goods Name</translation>
    </message>
    <message>
        <source>Satuan</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Isi</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Harga Beli</source>
        <translation>Purchase Price</translation>
    </message>
    <message>
        <source>Harga Jual</source>
        <translation>Sales Price</translation>
    </message>
    <message>
        <source>Aktif</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>No Bukti</source>
        <translation>Document No</translation>
    </message>
    <message>
        <source>Tanggal</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Alamat</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Kota</source>
        <translation>City</translation>
    </message>
    <message>
        <source>Telpon</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>Supplier</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Keterangan</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Cust</source>
        <translation>Cust</translation>
    </message>
    <message>
        <source>Nama Customer</source>
        <translation>Customer Name</translation>
    </message>
    <message>
        <source>Supp</source>
        <translation>Supp</translation>
    </message>
    <message>
        <source>Nama Supplier</source>
        <translation>Supplier Name</translation>
    </message>
    <message>
        <source>Nama Group</source>
        <translation>Group Name</translation>
    </message>
    <message>
        <source>Nama Sub Group</source>
        <translation>Subgroup Name</translation>
    </message>
    <message>
        <source>Nama Gudang</source>
        <translation>Warehouse Name</translation>
    </message>
    <message>
        <source>Nama Valas</source>
        <translation>Currency Name</translation>
    </message>
    <message>
        <source>Kurs</source>
        <translation>Exchange Rate</translation>
    </message>
    <message>
        <source>Nama barang</source>
        <translation>Goods name</translation>
    </message>
    <message>
        <source>Kode Group</source>
        <translation>Group Code</translation>
    </message>
    <message>
        <source>Kode Sub Group</source>
        <translation>Subgroup Code</translation>
    </message>
    <message>
        <source>Nama Controller</source>
        <translation>Controller Name</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Controller</translation>
    </message>
    <message>
        <source>No Faktur</source>
        <translation>Invoice No</translation>
    </message>
    <message>
        <source>No bukti</source>
        <translation>Document no</translation>
    </message>
    <message>
        <source>Qnt</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Jenis Barang</source>
        <translation>Goods Kind</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Harga</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>Jumlah</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Harga AVG</source>
        <translation>Average Price</translation>
    </message>
    <message>
        <source>Harga SO</source>
        <translation>SO Price</translation>
    </message>
    <message>
        <source>Terima</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>Sisa</source>
        <translation>Remaining</translation>
    </message>
    <message>
        <source>Kode Barang</source>
        <translation>Goods Code</translation>
    </message>
    <message>
        <source>Cari Data . . .</source>
        <translation>Find Data . . .</translation>
    </message>
    <message>
        <source>%1 Harga Barang Terakhir</source>
        <translation>%1 Last Goods Prices</translation>
    </message>
    <message>
        <source>Diskon</source>
        <translation>Discount</translation>
    </message>
</context>
<context>
    <name>stok::ConnectionDialog</name>
    <message>
        <source>File S&amp;QLite</source>
        <translation>S&amp;QLite file</translation>
    </message>
    <message>
        <source>Server &amp;PostgreSQL</source>
        <translation>&amp;PostgreSQL server</translation>
    </message>
    <message>
        <source>&amp;Cari...</source>
        <translation>&amp;Browse...</translation>
    </message>
    <message>
        <source>Simpan di ~/.p&amp;gpass</source>
        <translation>Save in ~/.p&amp;gpass</translation>
    </message>
    <message>
        <source>Ta&amp;nya saat program mulai</source>
        <translation>As&amp;k when the program starts</translation>
    </message>
    <message>
        <source>Koneksi Database</source>
        <translation>Database Connection</translation>
    </message>
    <message>
        <source>&amp;Tes Koneksi</source>
        <translation>&amp;Test Connection</translation>
    </message>
    <message>
        <source>&amp;Simpan</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Batal</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Database</translation>
    </message>
    <message>
        <source>User</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Koneksi baru dipakai saat program dibuka lagi.</source>
        <translation>A new connection is used when the program is opened again.</translation>
    </message>
    <message>
        <source>File log: %1</source>
        <translation>Log file: %1</translation>
    </message>
    <message>
        <source>File Database</source>
        <translation>Database File</translation>
    </message>
    <message>
        <source>Database SQLite (*.db *.sqlite);;Semua file (*)</source>
        <translation>SQLite databases (*.db *.sqlite);;All files (*)</translation>
    </message>
    <message>
        <source>File database harus di isi !</source>
        <translation>The database file must be filled in!</translation>
    </message>
    <message>
        <source>File %1 tidak ada !</source>
        <translation>File %1 does not exist!</translation>
    </message>
    <message>
        <source>%1 harus di isi !</source>
        <translation>%1 must be filled in!</translation>
    </message>
    <message>
        <source>Isian koneksi tidak bisa dipakai: %1</source>
        <translation>These connection details cannot be used: %1</translation>
    </message>
    <message>
        <source>Tes koneksi</source>
        <translation>Connection test</translation>
    </message>
    <message>
        <source>Koneksi berhasil.</source>
        <translation>Connection succeeded.</translation>
    </message>
    <message>
        <source>Koneksi gagal:
%1</source>
        <translation>Connection failed:
%1</translation>
    </message>
    <message>
        <source>Koneksi database disimpan. Koneksi baru dipakai saat program dibuka lagi.</source>
        <translation>Database connection saved. The new connection is used when the program is opened again.</translation>
    </message>
    <message>
        <source>Password Database</source>
        <translation>Database Password</translation>
    </message>
    <message>
        <source>Password %1 untuk database %2 di %3:</source>
        <translation>Password of %1 for database %2 on %3:</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Password tidak boleh berisi baris baru.</source>
        <translation>The password must not contain a line break.</translation>
    </message>
    <message>
        <source>%1 tidak bisa dibaca: %2</source>
        <translation>%1 cannot be read: %2</translation>
    </message>
    <message>
        <source>%1 tidak bisa ditulis: %2</source>
        <translation>%1 cannot be written: %2</translation>
    </message>
</context>
<context>
    <name>stok::Database</name>
    <message>
        <source>URL database %1 tidak menyebut file</source>
        <translation>The database URL %1 names no file</translation>
    </message>
    <message>
        <source>URL database tidak memuat password: berikan di variabel lingkungan PGPASSWORD atau di ~/.pgpass.</source>
        <translation>A database URL holds no password: give it in the PGPASSWORD environment variable or in ~/.pgpass.</translation>
    </message>
    <message>
        <source>Bukan URL database: %1</source>
        <translation>Not a database URL: %1</translation>
    </message>
    <message>
        <source>URL database %1 tidak menyebut nama database</source>
        <translation>The database URL %1 names no database</translation>
    </message>
    <message>
        <source>Database %1 tidak ada; buat dengan &quot;stokctl --database %2 init&quot;.</source>
        <translation>The database %1 does not exist; create it with &quot;stokctl --database %2 init&quot;.</translation>
    </message>
    <message>
        <source>Database tidak menjawab; tidak ada yang disimpan. Coba lagi setelah server database berjalan kembali. (%1)</source>
        <translation>The database does not answer; nothing was saved. Try again once the database server runs again. (%1)</translation>
    </message>
    <message>
        <source>Hubungan ke database terputus dan perubahan tidak disimpan. Silakan coba sekali lagi.</source>
        <translation>The connection to the database was lost and the changes were not saved. Please try once more.</translation>
    </message>
    <message>
        <source>Hubungan ke database terputus dan perubahan tidak disimpan. Hubungan sudah dibuka lagi: silakan coba sekali lagi.</source>
        <translation>The connection to the database was lost and the changes were not saved. The connection is open again: please try once more.</translation>
    </message>
    <message>
        <source>Database memakai skema %1, lebih baru dari program ini yang memerlukan skema %2: gunakan stok yang lebih baru.</source>
        <translation>The database has schema %1, newer than this program, which needs schema %2: use a newer stok.</translation>
    </message>
    <message>
        <source>%1 tidak berisi database stok; buat dengan &quot;stokctl --database %1 init&quot;.</source>
        <translation>%1 holds no stok database; create one with &quot;stokctl --database %1 init&quot;.</translation>
    </message>
    <message>
        <source>Database memakai skema %1 dan program ini memerlukan skema %2: jalankan &quot;stokctl --database %3 upgrade&quot;.</source>
        <translation>The database has schema %1 and this program needs schema %2: run &quot;stokctl --database %3 upgrade&quot;.</translation>
    </message>
    <message>
        <source> (gunakan path file, sqlite:PATH atau postgresql://user@host:port/name)</source>
        <translation> (use a file path, sqlite:PATH or postgresql://user@host:port/name)</translation>
    </message>
    <message>
        <source>URL database kosong</source>
        <translation>The database URL is empty</translation>
    </message>
    <message>
        <source>%1 adalah path drive Windows, bukan file di sini</source>
        <translation>%1 is a Windows drive path, not a file here</translation>
    </message>
    <message>
        <source>Database %1 hanya bisa dibaca: data bisa dilihat, tetapi tidak ada yang bisa disimpan.</source>
        <translation>Database %1 is read-only: the data can be viewed, but nothing can be saved.</translation>
    </message>
    <message>
        <source>Membuka database</source>
        <translation>Opening the database</translation>
    </message>
    <message>
        <source>database tidak menjawab</source>
        <translation>the database does not answer</translation>
    </message>
    <message>
        <source>database tidak menjawab (%1)</source>
        <translation>the database does not answer (%1)</translation>
    </message>
    <message>
        <source>Workstation lain sedang menulis ke database; tidak ada yang disimpan. Coba lagi sebentar.</source>
        <translation>Another workstation is writing to the database; nothing was saved. Try again in a moment.</translation>
    </message>
    <message>
        <source>Database %1 hanya bisa dibaca; tidak ada yang disimpan.</source>
        <translation>Database %1 is read-only; nothing was saved.</translation>
    </message>
    <message>
        <source>Hubungan ke database terputus dan sudah dibuka lagi.</source>
        <translation>The connection to the database was lost and has been opened again.</translation>
    </message>
    <message>
        <source>%1: nilai %2 untuk %3 lebih dari %4 angka desimal</source>
        <translation>%1: the value %2 for %3 has more than %4 decimal places</translation>
    </message>
</context>
<context>
    <name>stok::GoodsKinds</name>
    <message>
        <source>Barang Dasar</source>
        <translation>Basic Goods</translation>
    </message>
    <message>
        <source>Barang Rakit</source>
        <translation>Assembled Goods</translation>
    </message>
    <message>
        <source>Barang Rakit II</source>
        <translation>Assembled Goods II</translation>
    </message>
    <message>
        <source>Barang Jadi</source>
        <translation>Finished Goods</translation>
    </message>
    <message>
        <source>Barang Rakit I</source>
        <translation>Assembled Goods I</translation>
    </message>
</context>
<context>
    <name>stok::Menu</name>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Setup Menu</source>
        <translation>Menu Setup</translation>
    </message>
    <message>
        <source>Setup Periode</source>
        <translation>Period Setup</translation>
    </message>
    <message>
        <source>Lock Periode</source>
        <translation>Lock Period</translation>
    </message>
    <message>
        <source>Setup Perusahaan</source>
        <translation>Company Setup</translation>
    </message>
    <message>
        <source>Backup Data</source>
        <translation>Back Up Data</translation>
    </message>
    <message>
        <source>Login Ulang</source>
        <translation>Log In Again</translation>
    </message>
    <message>
        <source>Keluar</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Sub Group</source>
        <translation>Subgroup</translation>
    </message>
    <message>
        <source>Barang Dasar</source>
        <translation>Basic Goods</translation>
    </message>
    <message>
        <source>Barang Rakit I</source>
        <translation>Assembled Goods I</translation>
    </message>
    <message>
        <source>Barang Rakit II</source>
        <translation>Assembled Goods II</translation>
    </message>
    <message>
        <source>Barang Jadi</source>
        <translation>Finished Goods</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Supplier</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Controller</translation>
    </message>
    <message>
        <source>Transaksi</source>
        <translation>Transactions</translation>
    </message>
    <message>
        <source>Pembelian</source>
        <translation>Purchases</translation>
    </message>
    <message>
        <source>Retur Pembelian</source>
        <translation>Purchase Returns</translation>
    </message>
    <message>
        <source>Sales Order (SO)</source>
        <translation>Sales Order (SO)</translation>
    </message>
    <message>
        <source>Penjualan</source>
        <translation>Sales</translation>
    </message>
    <message>
        <source>Retur Penjualan</source>
        <translation>Sales Returns</translation>
    </message>
    <message>
        <source>Faktur Pajak</source>
        <translation>Tax Invoices</translation>
    </message>
    <message>
        <source>Produksi</source>
        <translation>Production</translation>
    </message>
    <message>
        <source>Produksi Barang Rakit I</source>
        <translation>Assembled Goods I Production</translation>
    </message>
    <message>
        <source>Produksi Barang Rakit II</source>
        <translation>Assembled Goods II Production</translation>
    </message>
    <message>
        <source>Produksi Barang Jadi</source>
        <translation>Finished Goods Production</translation>
    </message>
    <message>
        <source>Koreksi Stock</source>
        <translation>Stock Correction</translation>
    </message>
    <message>
        <source>Koreksi Barang Dasar</source>
        <translation>Basic Goods Correction</translation>
    </message>
    <message>
        <source>Koreksi Barang Rakit I</source>
        <translation>Assembled Goods I Correction</translation>
    </message>
    <message>
        <source>Koreksi Barang Rakit II</source>
        <translation>Assembled Goods II Correction</translation>
    </message>
    <message>
        <source>Koreksi Barang Jadi</source>
        <translation>Finished Goods Correction</translation>
    </message>
    <message>
        <source>Laporan</source>
        <translation>Reports</translation>
    </message>
    <message>
        <source>Laporan Pembelian</source>
        <translation>Purchase Report</translation>
    </message>
    <message>
        <source>Laporan Retur Pembelian</source>
        <translation>Purchase Return Report</translation>
    </message>
    <message>
        <source>Laporan Penjualan</source>
        <translation>Sales Report</translation>
    </message>
    <message>
        <source>Laporan Retur Penjualan</source>
        <translation>Sales Return Report</translation>
    </message>
    <message>
        <source>Laporan SO</source>
        <translation>Sales Order Report</translation>
    </message>
    <message>
        <source>Laporan Produksi</source>
        <translation>Production Reports</translation>
    </message>
    <message>
        <source>Laporan Produksi Barang Rakit I</source>
        <translation>Assembled Goods I Production Report</translation>
    </message>
    <message>
        <source>Laporan Produksi Barang Rakit II</source>
        <translation>Assembled Goods II Production Report</translation>
    </message>
    <message>
        <source>Laporan Produksi Barang Jadi</source>
        <translation>Finished Goods Production Report</translation>
    </message>
    <message>
        <source>Laporan Koreksi</source>
        <translation>Correction Reports</translation>
    </message>
    <message>
        <source>Laporan Koreksi Barang Dasar</source>
        <translation>Basic Goods Correction Report</translation>
    </message>
    <message>
        <source>Laporan Koreksi Barang Rakit I</source>
        <translation>Assembled Goods I Correction Report</translation>
    </message>
    <message>
        <source>Laporan Koreksi Barang Rakit II</source>
        <translation>Assembled Goods II Correction Report</translation>
    </message>
    <message>
        <source>Laporan Koreksi Barang Jadi</source>
        <translation>Finished Goods Correction Report</translation>
    </message>
    <message>
        <source>Laporan Saldo Piutang Customer</source>
        <translation>Customer Receivables Report</translation>
    </message>
    <message>
        <source>Informasi</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Informasi Barang</source>
        <translation>Goods Information</translation>
    </message>
    <message>
        <source>Daftar Harga Terakhir</source>
        <translation>Last Price List</translation>
    </message>
    <message>
        <source>Jatuh Tempo / Saldo Piutang Customer</source>
        <translation>Due Dates / Customer Receivables</translation>
    </message>
    <message>
        <source>Hitung Ulang Stock &amp;&amp; Harga Rata-Rata</source>
        <translation>Recalculate Stock &amp;&amp; Average Cost</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>Koneksi Database</source>
        <translation>Database Connection</translation>
    </message>
    <message>
        <source>Bahasa dan Format</source>
        <translation>Language and Format</translation>
    </message>
    <message>
        <source>Boleh Melebihi Plafond Kredit</source>
        <translation>May Exceed the Credit Limit</translation>
    </message>
    <message>
        <source>Laporan Umur Piutang</source>
        <translation>Receivables Ageing Report</translation>
    </message>
    <message>
        <source>Laporan Melebihi Plafond</source>
        <translation>Credit Limit Overrides Report</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Dashboard</translation>
    </message>
</context>
<context>
    <name>stok::PlaceholderWindow</name>
    <message>
        <source>%1 · kode akses %2</source>
        <translation>%1 · access code %2</translation>
    </message>
    <message>
        <source>Jendela ini belum dibuat.</source>
        <translation>This window has not been built yet.</translation>
    </message>
</context>
<context>
    <name>stok::PreferencesDialog</name>
    <message>
        <source>Bahasa dan Format</source>
        <translation>Language and Format</translation>
    </message>
    <message>
        <source>Indonesia (1.234.567,89)</source>
        <translation>Indonesian (1.234.567,89)</translation>
    </message>
    <message>
        <source>Inggris (1,234,567.89)</source>
        <translation>English (1,234,567.89)</translation>
    </message>
    <message>
        <source>Sistem</source>
        <translation>System</translation>
    </message>
    <message>
        <source>&amp;Bahasa</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;Format angka</source>
        <translation>&amp;Number format</translation>
    </message>
    <message>
        <source>&amp;Simpan</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Ba&amp;tal</source>
        <translation>Can&amp;cel</translation>
    </message>
    <message>
        <source>Pilihan baru dipakai saat program dibuka lagi.</source>
        <translation>New choices apply when the program is opened again.</translation>
    </message>
    <message>
        <source>Pengaturan tidak bisa disimpan di %1</source>
        <translation>The settings could not be saved in %1</translation>
    </message>
    <message>
        <source>Bahasa dan format angka dipakai saat program dibuka lagi.</source>
        <translation>The language and number format apply when the program is opened again.</translation>
    </message>
</context>
<context>
    <name>stok::Routines</name>
    <message>
        <source>Proses Daftar Nomor Gagal !</source>
        <translation>Registering the number failed!</translation>
    </message>
    <message>
        <source>Nomor Masih dipakai !</source>
        <translation>The number is still in use!</translation>
    </message>
    <message>
        <source>Hapus Daftar Nomor Gagal !</source>
        <translation>Releasing the number failed!</translation>
    </message>
    <message>
        <source>Proses Gagal !, %1</source>
        <translation>Process failed!, %1</translation>
    </message>
</context>
<context>
    <name>stok::TFrSplsh</name>
    <message>
        <source>Persediaan, Pembelian, Penjualan &amp; Produksi</source>
        <translation>Inventory, Purchasing, Sales &amp; Production</translation>
    </message>
</context>
<context>
    <name>stok::TFrUtama</name>
    <message>
        <source>Username</source>
        <translation>Username</translation>
    </message>
    <message>
        <source>Periode</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Username : %1</source>
        <translation>Username : %1</translation>
    </message>
    <message>
        <source>User/Password Tidak Lengkap...</source>
        <translation>Incomplete user name/password...</translation>
    </message>
    <message>
        <source>Periode %1/%2</source>
        <translation>Period %1/%2</translation>
    </message>
    <message>
        <source>Anda mau keluar Program ?</source>
        <translation>Do you want to exit the program?</translation>
    </message>
    <message>
        <source>Peringatan</source>
        <translation>Warning</translation>
    </message>
</context>
<context>
    <name>stok::TfrLogin</name>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message>
        <source>&amp;Batal</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Log In</translation>
    </message>
    <message>
        <source>Nama User</source>
        <translation>User Name</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
</context>
<context>
    <name>stok::WindowRegistry</name>
    <message>
        <source>Set Up Menu</source>
        <translation>Menu Setup</translation>
    </message>
    <message>
        <source>Setup Periode</source>
        <translation>Period Setup</translation>
    </message>
    <message>
        <source>Lock Periode</source>
        <translation>Lock Period</translation>
    </message>
    <message>
        <source>Setup Perusahaan</source>
        <translation>Company Setup</translation>
    </message>
    <message>
        <source>Backup Data</source>
        <translation>Back Up Data</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Sub Group</source>
        <translation>Subgroup</translation>
    </message>
    <message>
        <source>Master %1</source>
        <translation>%1 Master</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Supplier</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Master Barang jadi</source>
        <translation>Finished Goods Master</translation>
    </message>
    <message>
        <source>Master Barang Rakit I</source>
        <translation>Assembled Goods I Master</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Controller</translation>
    </message>
    <message>
        <source>Pembelian</source>
        <translation>Purchases</translation>
    </message>
    <message>
        <source>Penjualan</source>
        <translation>Sales</translation>
    </message>
    <message>
        <source>Retur Pembelian</source>
        <translation>Purchase Returns</translation>
    </message>
    <message>
        <source>Retur Penjualan</source>
        <translation>Sales Returns</translation>
    </message>
    <message>
        <source>Produksi %1</source>
        <translation>%1 Production</translation>
    </message>
    <message>
        <source>SO</source>
        <translation>Sales Orders</translation>
    </message>
    <message>
        <source>Jatuh Tempo Pembayaran / Saldo Piutang Customer</source>
        <translation>Payment Due Dates / Customer Receivables</translation>
    </message>
    <message>
        <source>Laporan Pembelian</source>
        <translation>Purchase Report</translation>
    </message>
    <message>
        <source>Laporan Penjualan</source>
        <translation>Sales Report</translation>
    </message>
    <message>
        <source>Laporan Retur Pembelian</source>
        <translation>Purchase Return Report</translation>
    </message>
    <message>
        <source>Laporan Retur Penjualan</source>
        <translation>Sales Return Report</translation>
    </message>
    <message>
        <source>Laporan Produksi %1</source>
        <translation>%1 Production Report</translation>
    </message>
    <message>
        <source>Laporan SO</source>
        <translation>Sales Order Report</translation>
    </message>
    <message>
        <source>Laporan Saldo Piutang Customer</source>
        <translation>Customer Receivables Report</translation>
    </message>
    <message>
        <source>Informasi Barang</source>
        <translation>Goods Information</translation>
    </message>
    <message>
        <source>Proses Hitung Ulang Stock &amp; Harga Rata-Rata</source>
        <translation>Recalculate Stock &amp; Average Cost</translation>
    </message>
    <message>
        <source>Daftar Harga Terakhir</source>
        <translation>Last Price List</translation>
    </message>
    <message>
        <source>Koreksi Stock %1</source>
        <translation>%1 Stock Correction</translation>
    </message>
    <message>
        <source>Laporan Koreksi %1</source>
        <translation>%1 Correction Report</translation>
    </message>
    <message>
        <source>Laporan Melebihi Plafond</source>
        <translation>Credit Limit Overrides Report</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Dashboard</translation>
    </message>
</context>
<context>
    <name>stok::admin::TFrBackup</name>
    <message>
        <source>&amp;Backup</source>
        <translation>&amp;Back Up</translation>
    </message>
    <message>
        <source>B&amp;atal</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Keluar</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Backup Data</source>
        <translation>Back Up Data</translation>
    </message>
    <message>
        <source>Folder Backup</source>
        <translation>Backup Folder</translation>
    </message>
    <message>
        <source>Backup Data selesai : %1</source>
        <translation>Backup finished : %1</translation>
    </message>
    <message>
        <source>Informasi</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Backup Data dibatalkan, tidak ada file yang dibuat</source>
        <translation>Backup cancelled, no file was made</translation>
    </message>
</context>
<context>
    <name>stok::admin::TFrLockPeriod</name>
    <message>
        <source>Bulan yang di LOCK</source>
        <translation>LOCKED months</translation>
    </message>
    <message>
        <source>Lock Periode</source>
        <translation>Lock Period</translation>
    </message>
    <message>
        <source>Januari</source>
        <translation>January</translation>
    </message>
    <message>
        <source>Februari</source>
        <translation>February</translation>
    </message>
    <message>
        <source>Maret</source>
        <translation>March</translation>
    </message>
    <message>
        <source>April</source>
        <translation>April</translation>
    </message>
    <message>
        <source>Mei</source>
        <translation>May</translation>
    </message>
    <message>
        <source>Juni</source>
        <translation>June</translation>
    </message>
    <message>
        <source>Juli</source>
        <translation>July</translation>
    </message>
    <message>
        <source>Agustus</source>
        <translation>August</translation>
    </message>
    <message>
        <source>September</source>
        <translation>September</translation>
    </message>
    <message>
        <source>Oktober</source>
        <translation>October</translation>
    </message>
    <message>
        <source>Nopember</source>
        <translation>November</translation>
    </message>
    <message>
        <source>Desember</source>
        <translation>December</translation>
    </message>
    <message>
        <source>Tahun</source>
        <translation>Year</translation>
    </message>
</context>
<context>
    <name>stok::admin::TFrSetupMenu</name>
    <message>
        <source>&amp;Tambah</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Koreksi</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Hapus</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>K&amp;eluar</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Set Up Menu</source>
        <translation>Menu Setup</translation>
    </message>
    <message>
        <source>NAMA USER</source>
        <translation>USER NAME</translation>
    </message>
    <message>
        <source>Daftar User sudah kosong</source>
        <translation>The user list is already empty</translation>
    </message>
    <message>
        <source>Informasi</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Anda yakin User : %1 dihapus ?</source>
        <translation>Are you sure User : %1 is to be deleted?</translation>
    </message>
    <message>
        <source>Peringatan</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Nama User harus di isi !</source>
        <translation>The user name must be filled in!</translation>
    </message>
    <message>
        <source>Password harus di isi !</source>
        <translation>The password must be filled in!</translation>
    </message>
</context>
<context>
    <name>stok::admin::TFrTambahMenu</name>
    <message>
        <source>Pilih Semua</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Reset Menu</source>
        <translation>Reset Menu</translation>
    </message>
    <message>
        <source>&amp;Simpan</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Tambah User</source>
        <translation>Add User</translation>
    </message>
    <message>
        <source>Koreksi User</source>
        <translation>Edit User</translation>
    </message>
    <message>
        <source>Nama User</source>
        <translation>User Name</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Ulangi Password</source>
        <translation>Repeat Password</translation>
    </message>
    <message>
        <source>Nama User harus di isi !</source>
        <translation>The user name must be filled in!</translation>
    </message>
    <message>
        <source>User yang Anda masukkan sudah terdaftar !</source>
        <translation>The user you entered is already registered!</translation>
    </message>
    <message>
        <source>Password yang Anda masukkan tidak sama dengan pertama !</source>
        <translation>The password you entered does not match the first one!</translation>
    </message>
    <message>
        <source>Password harus di isi !</source>
        <translation>The password must be filled in!</translation>
    </message>
</context>
<context>
    <name>stok::admin::TfrSetUpPeriode</name>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Setup Periode</source>
        <translation>Period Setup</translation>
    </message>
    <message>
        <source>Bulan</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Tahun</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Penulisan Bulan Tidak Sesuai !</source>
        <translation>The month is not valid!</translation>
    </message>
    <message>
        <source>Penulisan Tahun minimal 1900 dan maksimal 9999 !</source>
        <translation>The year must be from 1900 to 9999!</translation>
    </message>
    <message>
        <source>Periode %1/%2</source>
        <translation>Period %1/%2</translation>
    </message>
</context>
<context>
    <name>stok::admin::TfrSetUpPerusahaan</name>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Setup Perusahaan</source>
        <translation>Company Setup</translation>
    </message>
    <message>
        <source>Nama Perusahaan</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>Alamat</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Kota</source>
        <translation>City</translation>
    </message>
    <message>
        <source>Nomor Telpon</source>
        <translation>Phone Number</translation>
    </message>
    <message>
        <source>Nama TTD</source>
        <translation>Signatory Name</translation>
    </message>
    <message>
        <source>NPWP</source>
        <translation>NPWP</translation>
    </message>
    <message>
        <source>NITKU</source>
        <translation>NITKU</translation>
    </message>
    <message>
        <source>SO yang belum terkirim ikut dihitung dalam Plafond Kredit</source>
        <translation>Undelivered sales orders count toward the credit limit</translation>
    </message>
</context>
<context>
    <name>stok::browse::BrowseModel</name>
    <message>
        <source>Membaca daftar</source>
        <translation>Reading the list</translation>
    </message>
</context>
<context>
    <name>stok::browse::TFrBrows</name>
    <message>
        <source>Cari Data Berdasarkan [ %1 ]</source>
        <translation>Find Data By [ %1 ]</translation>
    </message>
    <message>
        <source>Cari Data Berdasarkan []</source>
        <translation>Find Data By []</translation>
    </message>
    <message>
        <source>Cari Data . . .</source>
        <translation>Find Data . . .</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Batal</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Refresh Data</source>
        <translation>Refresh Data</translation>
    </message>
    <message>
        <source>Mencari data</source>
        <translation>Searching</translation>
    </message>
    <message>
        <source>Mengurutkan data</source>
        <translation>Sorting</translation>
    </message>
</context>
<context>
    <name>stok::dashboard::TFrDashboard</name>
    <message>
        <source>Juta</source>
        <translation>Million</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Dashboard</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Refresh</translation>
    </message>
    <message>
        <source>Nilai Stok per Group</source>
        <translation>Stock Value by Group</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Nilai</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Penjualan dan Laba Kotor 12 Bulan</source>
        <translation>Sales and Gross Margin, 12 Months</translation>
    </message>
    <message>
        <source>Bulan</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Penjualan</source>
        <translation>Sales</translation>
    </message>
    <message>
        <source>HPP</source>
        <translation>Cost of Sales</translation>
    </message>
    <message>
        <source>Laba Kotor</source>
        <translation>Gross Margin</translation>
    </message>
    <message>
        <source>Umur</source>
        <translation>Age</translation>
    </message>
    <message>
        <source>Sisa Piutang</source>
        <translation>Open Receivables</translation>
    </message>
    <message>
        <source>Perputaran Barang 12 Bulan (Qnt Terjual - Retur)</source>
        <translation>Goods Movement, 12 Months (Qty Sold - Returned)</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Kode</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Nama Barang</source>
        <translation>Item Name</translation>
    </message>
    <message>
        <source>Qnt</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>10 Tercepat</source>
        <translation>10 Fastest</translation>
    </message>
    <message>
        <source>10 Terlambat</source>
        <translation>10 Slowest</translation>
    </message>
    <message>
        <source>Periode %1/%2</source>
        <translation>Period %1/%2</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Umur Piutang per %1</source>
        <translation>Receivables Ageing as of %1</translation>
    </message>
    <message>
        <source>Belum Jatuh Tempo</source>
        <translation>Not Yet Due</translation>
    </message>
    <message>
        <source>1-30 Hari</source>
        <translation>1-30 Days</translation>
    </message>
    <message>
        <source>31-60 Hari</source>
        <translation>31-60 Days</translation>
    </message>
    <message>
        <source>61-90 Hari</source>
        <translation>61-90 Days</translation>
    </message>
    <message>
        <source>Lebih 90 Hari</source>
        <translation>Over 90 Days</translation>
    </message>
    <message>
        <source>Belum</source>
        <translation>Not Due</translation>
    </message>
</context>
<context>
    <name>stok::documents::DocumentController</name>
    <message>
        <source>No Bukti Tidak Boleh Kosong !</source>
        <translation>The document number must not be empty!</translation>
    </message>
    <message>
        <source>Periode Tidak Sesuai !</source>
        <translation>The period does not match!</translation>
    </message>
    <message>
        <source>Silahkan Anda Pilih [I], [+], [ ] !</source>
        <translation>Please choose [I], [+], [ ]!</translation>
    </message>
    <message>
        <source>Silahkan Anda Pilih [T] atau [K] !</source>
        <translation>Please choose [T] or [K]!</translation>
    </message>
    <message>
        <source>Form Master Tidak Lengkap, Silahkan Anda Periksa !</source>
        <translation>The header is incomplete, please check it!</translation>
    </message>
    <message>
        <source>Tidak ada transaksi yang dikoreksi !</source>
        <translation>No transaction is being edited!</translation>
    </message>
    <message>
        <source>Tanggal Periode Tidak Sesuai !</source>
        <translation>The date is outside the period!</translation>
    </message>
    <message>
        <source>Periode Sudah Di Kunci !</source>
        <translation>The period is locked!</translation>
    </message>
    <message>
        <source>Kode barang tidak boleh kosong/Pastikan pilihan Jenis Barang Tepat !</source>
        <translation>The goods code must not be empty/Make sure the goods kind is right!</translation>
    </message>
    <message>
        <source>Kode barang tidak boleh kosong !</source>
        <translation>The goods code must not be empty!</translation>
    </message>
    <message>
        <source>Tabel Kosong</source>
        <translation>The table is empty</translation>
    </message>
    <message>
        <source>Informasi</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Anda yakin NO %1 dan Nama %2 dihapus ?</source>
        <translation>Are you sure NO %1 and Name %2 are to be deleted?</translation>
    </message>
    <message>
        <source>Tanpa PO ketik - !</source>
        <translation>Without a PO type - !</translation>
    </message>
    <message>
        <source>Qnt Melebihi di SO ! <byte value="xd"/>Maksimum = %1 %2</source>
        <translation>The quantity exceeds the SO! <byte value="xd"/>Maximum = %1 %2</translation>
    </message>
    <message>
        <source>Tanpa No Penjualan ketik - !</source>
        <translation>Without a sale number type - !</translation>
    </message>
    <message>
        <source>Satuan Tidak Sesuai di Nota Pembelian !</source>
        <translation>The unit does not match the purchase note!</translation>
    </message>
    <message>
        <source>Lanjutkan ?</source>
        <translation>Continue?</translation>
    </message>
    <message>
        <source>Konfirmasi</source>
        <translation>Confirmation</translation>
    </message>
</context>
<context>
    <name>stok::documents::DocumentKind</name>
    <message>
        <source>Pembelian</source>
        <translation>Purchases</translation>
    </message>
    <message>
        <source>Penjualan</source>
        <translation>Sales</translation>
    </message>
    <message>
        <source>Kode</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Deskripsi</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Qnt</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Harga</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>Jumlah</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Jenis Barang</source>
        <translation>Goods Kind</translation>
    </message>
    <message>
        <source>&amp;Packing List</source>
        <translation>&amp;Packing List</translation>
    </message>
    <message>
        <source>SO</source>
        <translation>Sales Orders</translation>
    </message>
    <message>
        <source>No. Faktur</source>
        <translation>Invoice No.</translation>
    </message>
    <message>
        <source>Keterangan</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>PPn [+] / [I] / [ ]</source>
        <translation>VAT [+] / [I] / [ ]</translation>
    </message>
    <message>
        <source>[T] unai / [K] redit</source>
        <translation>[T] cash / [K] credit</translation>
    </message>
    <message>
        <source>Hari</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>Diskon</source>
        <translation>Discount</translation>
    </message>
    <message>
        <source>Gudang</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>NO. SO</source>
        <translation>SO NO.</translation>
    </message>
    <message>
        <source>No Pembelian</source>
        <translation>Purchase No</translation>
    </message>
    <message>
        <source>Salesman</source>
        <translation>Salesman</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Controller</translation>
    </message>
    <message>
        <source>Sisa Plafond Piutang</source>
        <translation>Remaining Credit Limit</translation>
    </message>
    <message>
        <source>No. Surat Jalan</source>
        <translation>Delivery Note No.</translation>
    </message>
    <message>
        <source>Valas</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>Kurs</source>
        <translation>Exchange Rate</translation>
    </message>
    <message>
        <source>No Penjualan</source>
        <translation>Sale No</translation>
    </message>
    <message>
        <source>Retur Pembelian</source>
        <translation>Purchase Returns</translation>
    </message>
    <message>
        <source>Retur Penjualan</source>
        <translation>Sales Returns</translation>
    </message>
    <message>
        <source>Produksi Barang Jadi</source>
        <translation>Finished Goods Production</translation>
    </message>
    <message>
        <source>Produksi Barang Rakit</source>
        <translation>Assembled Goods Production</translation>
    </message>
    <message>
        <source>Produksi Barang Rakit II</source>
        <translation>Assembled Goods II Production</translation>
    </message>
    <message>
        <source>Koreksi Stock Barang Dasar</source>
        <translation>Basic Goods Stock Correction</translation>
    </message>
    <message>
        <source>Koreksi Stock Barang Rakit</source>
        <translation>Assembled Goods Stock Correction</translation>
    </message>
    <message>
        <source>Koreksi Stock Barang Rakit II</source>
        <translation>Assembled Goods II Stock Correction</translation>
    </message>
    <message>
        <source>Koreksi Stock Barang Jadi</source>
        <translation>Finished Goods Stock Correction</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Satuan</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Qnt Masuk</source>
        <translation>Qty In</translation>
    </message>
    <message>
        <source>Qnt Keluar</source>
        <translation>Qty Out</translation>
    </message>
    <message>
        <source>&amp;Label</source>
        <translation>&amp;Labels</translation>
    </message>
</context>
<context>
    <name>stok::documents::DocumentWindow</name>
    <message>
        <source>Cari No Bukti (F2)</source>
        <translation>Find Document No (F2)</translation>
    </message>
    <message>
        <source>No. Bukti</source>
        <translation>Document No.</translation>
    </message>
    <message>
        <source>Tanggal</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Supplier</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>No. Surat Jalan</source>
        <translation>Delivery Note No.</translation>
    </message>
    <message>
        <source>&amp;Tambah</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Koreksi</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Hapus</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>DPP</source>
        <translation>Tax Base</translation>
    </message>
    <message>
        <source>PPn</source>
        <translation>VAT</translation>
    </message>
    <message>
        <source>Total Quantity</source>
        <translation>Total Quantity</translation>
    </message>
    <message>
        <source>Grand Total</source>
        <translation>Grand Total</translation>
    </message>
    <message>
        <source>Jenis Barang</source>
        <translation>Goods Kind</translation>
    </message>
    <message>
        <source>Kode Barang</source>
        <translation>Goods Code</translation>
    </message>
    <message>
        <source>Harga</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>&amp;Cek Harga Terakhir</source>
        <translation>&amp;Check Last Price</translation>
    </message>
    <message>
        <source>Tampilkan</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Data Terakhir</source>
        <translation>Last Records</translation>
    </message>
    <message>
        <source>&amp;Simpan</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Tutup</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>[ Harga = %1 ]</source>
        <translation>[ Price = %1 ]</translation>
    </message>
</context>
<context>
    <name>stok::documents::ScanBar</name>
    <message>
        <source>Mode Scan</source>
        <translation>Scan Mode</translation>
    </message>
    <message>
        <source>Mode Scan (F8)</source>
        <translation>Scan Mode (F8)</translation>
    </message>
    <message>
        <source>Kode %1 tidak dikenal !</source>
        <translation>Code %1 is not known!</translation>
    </message>
</context>
<context>
    <name>stok::documents::TFrCetakJual</name>
    <message>
        <source>Cetak Surat Jalan &amp; Nota</source>
        <translation>Print Delivery Note &amp; Invoice</translation>
    </message>
    <message>
        <source>Pilihan</source>
        <translation>Choice</translation>
    </message>
    <message>
        <source>Surat Jalan</source>
        <translation>Delivery Note</translation>
    </message>
    <message>
        <source>Nota</source>
        <translation>Invoice</translation>
    </message>
    <message>
        <source>&amp;Cetak</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Tanggal Surat Jalan</source>
        <translation>Delivery Note Date</translation>
    </message>
    <message>
        <source>Keterangan JT</source>
        <translation>Due Date Remark</translation>
    </message>
</context>
<context>
    <name>stok::documents::TFrCetakPPN</name>
    <message>
        <source>Tanggal</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>No. Bukti</source>
        <translation>Document No.</translation>
    </message>
    <message>
        <source>No. PPN</source>
        <translation>VAT No.</translation>
    </message>
    <message>
        <source>Kode Cust.</source>
        <translation>Cust. Code</translation>
    </message>
    <message>
        <source>Nama Cust.</source>
        <translation>Cust. Name</translation>
    </message>
    <message>
        <source>Keterangan</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Grand Total</source>
        <translation>Grand Total</translation>
    </message>
    <message>
        <source>DPP</source>
        <translation>Tax Base</translation>
    </message>
    <message>
        <source>PPN</source>
        <translation>VAT</translation>
    </message>
    <message>
        <source>No. Faktur Coretax</source>
        <translation>Coretax Invoice No.</translation>
    </message>
    <message>
        <source>Cari Data Berdasarkan [ %1 ]</source>
        <translation>Find Data By [ %1 ]</translation>
    </message>
    <message>
        <source>Informasi Barang</source>
        <translation>Goods Information</translation>
    </message>
    <message>
        <source>Cari Data </source>
        <translation>Find Data </translation>
    </message>
    <message>
        <source>Ketik Data Yang Anda Cari !</source>
        <translation>Type the data you are looking for!</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Refresh</translation>
    </message>
    <message>
        <source>&amp;Setting Faktur Pajak</source>
        <translation>Tax Invoice &amp;Settings</translation>
    </message>
    <message>
        <source>&amp;Cetak</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>*) Pilih Nota Penjualan kemudian klik Cetak</source>
        <translation>*) Choose a sales invoice, then click Print</translation>
    </message>
    <message>
        <source>Tanggal Faktur Pajak</source>
        <translation>Tax Invoice Date</translation>
    </message>
    <message>
        <source>&amp;Tandai</source>
        <translation>&amp;Mark</translation>
    </message>
    <message>
        <source>Hanya yang ditandai</source>
        <translation>Marked only</translation>
    </message>
    <message>
        <source>&amp;Ekspor Coretax</source>
        <translation>&amp;Export Coretax</translation>
    </message>
    <message>
        <source>Satuan &amp;Pajak</source>
        <translation>&amp;Tax Units</translation>
    </message>
    <message>
        <source>Nomor yang diberikan Coretax setelah upload (17 angka)</source>
        <translation>The number Coretax gives after the upload (17 digits)</translation>
    </message>
    <message>
        <source>Simpan No. &amp;Faktur</source>
        <translation>Save &amp;Invoice No.</translation>
    </message>
    <message>
        <source>Click judul kolom untuk ubah urutan data</source>
        <translation>Click a column title to change the order of the data</translation>
    </message>
    <message>
        <source>Periode</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Belum ada penjualan yang ditandai !</source>
        <translation>No sale is marked yet!</translation>
    </message>
    <message>
        <source>Ekspor Coretax</source>
        <translation>Export Coretax</translation>
    </message>
    <message>
        <source>

Tidak diekspor:
</source>
        <translation>

Not exported:
</translation>
    </message>
    <message>
        <source>Tidak ada faktur pajak yang diekspor.</source>
        <translation>No tax invoice was exported.</translation>
    </message>
    <message>
        <source>%1 faktur pajak diekspor ke %2</source>
        <translation>%1 tax invoices exported to %2</translation>
    </message>
    <message>
        <source>File %1 tidak bisa ditulis: %2</source>
        <translation>File %1 cannot be written: %2</translation>
    </message>
</context>
<context>
    <name>stok::documents::TFrPackingListJual</name>
    <message>
        <source>Nama Barang</source>
        <translation>Goods Name</translation>
    </message>
    <message>
        <source>Jumlah</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Tipe Packing</source>
        <translation>Packing Type</translation>
    </message>
    <message>
        <source>Isi</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Harga</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>Jenis Barang</source>
        <translation>Goods Kind</translation>
    </message>
    <message>
        <source>Packing List</source>
        <translation>Packing List</translation>
    </message>
    <message>
        <source>&amp;Tambah</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Koreksi</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Hapus</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Browse Dari Nota Jual</source>
        <translation>Browse From Sales Invoice</translation>
    </message>
    <message>
        <source>&amp;Simpan</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Tutup</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Browse Dari Master Barang</source>
        <translation>Browse From Goods Master</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>Kode Barang</source>
        <translation>Goods Code</translation>
    </message>
    <message>
        <source>Tanggal Packing List</source>
        <translation>Packing List Date</translation>
    </message>
    <message>
        <source>&amp;Cetak</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Proses Gagal !</source>
        <translation>Process failed!</translation>
    </message>
    <message>
        <source>Packing list</source>
        <translation>The packing list</translation>
    </message>
    <message>
        <source>[ %1 ]
[Maksimum Quantity = %2 ]</source>
        <translation>[ %1 ]
[Maximum Quantity = %2 ]</translation>
    </message>
    <message>
        <source>Tidak Ada Data yang Dikoreksi...</source>
        <translation>There is no data being edited...</translation>
    </message>
    <message>
        <source>Data Kosong...</source>
        <translation>No data...</translation>
    </message>
    <message>
        <source>Anda yakin NO %1 dan Barang %2 dihapus ?</source>
        <translation>Are you sure NO %1 and Goods %2 are to be deleted?</translation>
    </message>
    <message>
        <source>Hapus Data</source>
        <translation>Delete Data</translation>
    </message>
    <message>
        <source>Kode barang tidak boleh kosong/Pastikan pilihan Jenis Barang Tepat !</source>
        <translation>The goods code must not be empty/Make sure the goods kind is right!</translation>
    </message>
    <message>
        <source>Barang %1 tidak ada di nota jual ini !</source>
        <translation>Item %1 is not on this sale!</translation>
    </message>
</context>
<context>
    <name>stok::documents::TFrSatuanPajak</name>
    <message>
        <source>Satuan Pajak</source>
        <translation>Tax Units</translation>
    </message>
    <message>
        <source>Satuan</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Kode Satuan Pajak</source>
        <translation>Tax Unit Code</translation>
    </message>
    <message>
        <source>Uraian</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>(tanpa kode)</source>
        <translation>(no code)</translation>
    </message>
    <message>
        <source>&amp;Simpan</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Tutup</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Satuan harus diisi !</source>
        <translation>The unit must be filled in!</translation>
    </message>
</context>
<context>
    <name>stok::documents::TFrSubCetakPPN</name>
    <message>
        <source>Nama (Perusahaan)</source>
        <translation>Name (Company)</translation>
    </message>
    <message>
        <source>Alamat</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>NPWP</source>
        <translation>NPWP</translation>
    </message>
    <message>
        <source>Nama Penandatangan 
Faktur</source>
        <translation>Invoice 
Signatory Name</translation>
    </message>
    <message>
        <source>Kota Penandatangan 
Faktur</source>
        <translation>Invoice 
Signatory City</translation>
    </message>
    <message>
        <source>Nomor Depan</source>
        <translation>Leading Number</translation>
    </message>
    <message>
        <source>Digit Belakang *)</source>
        <translation>Trailing Digits *)</translation>
    </message>
    <message>
        <source>Setting Faktur Pajak</source>
        <translation>Tax Invoice Settings</translation>
    </message>
    <message>
        <source>Nomor Urut Faktur Pajak :</source>
        <translation>Tax Invoice Serial Number :</translation>
    </message>
    <message>
        <source>*) Diisi nomor belakang yang nantinya akan bertambah otomatis</source>
        <translation>*) Fill in the trailing number, which will then count up by itself</translation>
    </message>
    <message>
        <source>&amp;Simpan</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Batal</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>stok::errorText</name>
    <message>
        <source>Proses</source>
        <translation>The process</translation>
    </message>
    <message>
        <source>%1 gagal: kesalahan tanpa keterangan.</source>
        <translation>%1 failed: an error without a description.</translation>
    </message>
</context>
<context>
    <name>stok::inquiry::TFrDaftarHargaTerakhir</name>
    <message>
        <source>Kode Barang</source>
        <translation>Goods Code</translation>
    </message>
    <message>
        <source>Barang</source>
        <translation>Goods</translation>
    </message>
    <message>
        <source>Tanggal</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Harga</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>Total Record Barang = %1</source>
        <translation>Total Goods Records = %1</translation>
    </message>
    <message>
        <source>Daftar Harga Terakhir</source>
        <translation>Last Price List</translation>
    </message>
    <message>
        <source>Tipe</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Mulai Supplier</source>
        <translation>From Supplier</translation>
    </message>
    <message>
        <source>Sampai Supplier</source>
        <translation>To Supplier</translation>
    </message>
    <message>
        <source>Mulai Customer</source>
        <translation>From Customer</translation>
    </message>
    <message>
        <source>Sampai Customer</source>
        <translation>To Customer</translation>
    </message>
    <message>
        <source>Periode</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>s/d</source>
        <translation>to</translation>
    </message>
    <message>
        <source>&amp;Tampil Data</source>
        <translation>&amp;Show Data</translation>
    </message>
    <message>
        <source>&amp;Cetak</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Tampil Data</source>
        <translation>Showing the data</translation>
    </message>
    <message>
        <source>Cetak</source>
        <translation>Printing</translation>
    </message>
    <message>
        <source>Membuka rincian</source>
        <translation>Opening the details</translation>
    </message>
    <message>
        <source>Kode Customer</source>
        <translation>Customer Code</translation>
    </message>
    <message>
        <source>Nama Customer</source>
        <translation>Customer Name</translation>
    </message>
    <message>
        <source>Kode Supplier</source>
        <translation>Supplier Code</translation>
    </message>
    <message>
        <source>Nama Supplier</source>
        <translation>Supplier Name</translation>
    </message>
    <message>
        <source>Periode %1-%2</source>
        <translation>Period %1-%2</translation>
    </message>
</context>
<context>
    <name>stok::inquiry::TFrInfo</name>
    <message>
        <source>Kode</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Kode Group</source>
        <translation>Group Code</translation>
    </message>
    <message>
        <source>Awal</source>
        <translation>Opening</translation>
    </message>
    <message>
        <source>Masuk</source>
        <translation>In</translation>
    </message>
    <message>
        <source>Keluar</source>
        <translation>Out</translation>
    </message>
    <message>
        <source>Akhir</source>
        <translation>Closing</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Jumlah</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Cek</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Informasi Barang</source>
        <translation>Goods Information</translation>
    </message>
    <message>
        <source>Periode : %1-%2</source>
        <translation>Period : %1-%2</translation>
    </message>
    <message>
        <source>Tampilkan Data</source>
        <translation>Show Data</translation>
    </message>
    <message>
        <source>Ketik Data Yang Anda Cari !</source>
        <translation>Type the data you are looking for!</translation>
    </message>
    <message>
        <source>Tampilkan hanya qnt akhir yang bernilai tidak sama dengan nol</source>
        <translation>Show only closing quantities other than zero</translation>
    </message>
    <message>
        <source>Cetak Tanpa Harga</source>
        <translation>Print Without Prices</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Refresh</translation>
    </message>
    <message>
        <source>Refresh Data</source>
        <translation>Refresh Data</translation>
    </message>
    <message>
        <source>&amp;Cetak</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Periode</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Bulan</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Tahun</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Tipe</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Cari Data </source>
        <translation>Find Data </translation>
    </message>
    <message>
        <source>Click judul kolom untuk ubah urutan data</source>
        <translation>Click a column title to change the order of the data</translation>
    </message>
    <message>
        <source>Mengurutkan daftar</source>
        <translation>Sorting the list</translation>
    </message>
    <message>
        <source>Cetak</source>
        <translation>Printing</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtering</translation>
    </message>
    <message>
        <source>Mencari data</source>
        <translation>Searching</translation>
    </message>
    <message>
        <source>Periode %1-%2</source>
        <translation>Period %1-%2</translation>
    </message>
    <message>
        <source>Tombol</source>
        <translation>Key</translation>
    </message>
</context>
<context>
    <name>stok::labels::LabelDialog</name>
    <message>
        <source>Cetak Label</source>
        <translation>Print Labels</translation>
    </message>
    <message>
        <source>Tambah &amp;Kode Barang</source>
        <translation>Add Item &amp;Code</translation>
    </message>
    <message>
        <source>Menambah barang</source>
        <translation>Adding an item</translation>
    </message>
    <message>
        <source>Kode</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Nama Barang</source>
        <translation>Item Name</translation>
    </message>
    <message>
        <source>Satuan</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Barcode</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>Jumlah</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>A4 lain</source>
        <translation>Other A4</translation>
    </message>
    <message>
        <source>Rol</source>
        <translation>Roll</translation>
    </message>
    <message>
        <source>Bentuk &amp;Label</source>
        <translation>&amp;Label Form</translation>
    </message>
    <message>
        <source>Kolom</source>
        <translation>Columns</translation>
    </message>
    <message>
        <source>Baris</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>Margin Kiri/Kanan</source>
        <translation>Left/Right Margin</translation>
    </message>
    <message>
        <source>Margin Atas/Bawah</source>
        <translation>Top/Bottom Margin</translation>
    </message>
    <message>
        <source>Lebar Label</source>
        <translation>Label Width</translation>
    </message>
    <message>
        <source>Tinggi Label</source>
        <translation>Label Height</translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation>&amp;Preview</translation>
    </message>
    <message>
        <source>&amp;Batal</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Mencetak label</source>
        <translation>Printing labels</translation>
    </message>
    <message>
        <source>Kode Barang tidak ada !</source>
        <translation>Item code does not exist!</translation>
    </message>
    <message>
        <source>Tidak ada label untuk dicetak</source>
        <translation>There are no labels to print</translation>
    </message>
    <message>
        <source>Label Barang</source>
        <translation>Item Labels</translation>
    </message>
</context>
<context>
    <name>stok::master::ComponentLines</name>
    <message>
        <source>Kode</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Barang</source>
        <translation>Goods</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Harga Beli</source>
        <translation>Purchase Price</translation>
    </message>
    <message>
        <source>Harga Jual</source>
        <translation>Sales Price</translation>
    </message>
    <message>
        <source>Mengubah komponen</source>
        <translation>Changing a component</translation>
    </message>
    <message>
        <source>Tipe Barang : %1</source>
        <translation>Goods Type : %1</translation>
    </message>
</context>
<context>
    <name>stok::master::CompositeDialog</name>
    <message>
        <source>Kode</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Barang</source>
        <translation>Goods</translation>
    </message>
    <message>
        <source>Tidak Aktif</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Nama Barang</source>
        <translation>Goods Name</translation>
    </message>
    <message>
        <source>Satuan</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Pengelompokan Barang</source>
        <translation>Goods Grouping</translation>
    </message>
    <message>
        <source>Cari</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Total :</source>
        <translation>Total :</translation>
    </message>
    <message>
        <source>Harga Beli</source>
        <translation>Purchase Price</translation>
    </message>
    <message>
        <source>Harga Jual</source>
        <translation>Sales Price</translation>
    </message>
    <message>
        <source>Harga Jual Rerata</source>
        <translation>Average Sales Price</translation>
    </message>
    <message>
        <source>Tanggal Rerata</source>
        <translation>Average Date</translation>
    </message>
    <message>
        <source>Stok Bulan </source>
        <translation>Stock Month </translation>
    </message>
    <message>
        <source>Stok Tahun</source>
        <translation>Stock Year</translation>
    </message>
    <message>
        <source>Membaca daftar barang</source>
        <translation>Reading the goods list</translation>
    </message>
    <message>
        <source>Kode %1 Harus di Isi dulu !</source>
        <translation>The %1 code must be filled in first!</translation>
    </message>
    <message>
        <source>Kode %1 sudah ada !</source>
        <translation>The %1 code already exists!</translation>
    </message>
    <message>
        <source>Barcode</source>
        <translation>Barcode</translation>
    </message>
</context>
<context>
    <name>stok::master::EditDialog</name>
    <message>
        <source>&amp;Ambil Data</source>
        <translation>&amp;Get Data</translation>
    </message>
    <message>
        <source>&amp;Simpan</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Batal</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>stok::master::GoodsDialog</name>
    <message>
        <source>Input Master Barang</source>
        <translation>Goods Master Entry</translation>
    </message>
    <message>
        <source>Kode</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Nama Barang</source>
        <translation>Goods Name</translation>
    </message>
    <message>
        <source>Kode Group</source>
        <translation>Group Code</translation>
    </message>
    <message>
        <source>Kode Sub Group</source>
        <translation>Subgroup Code</translation>
    </message>
    <message>
        <source>Satuan</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Isi</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Harga Beli</source>
        <translation>Purchase Price</translation>
    </message>
    <message>
        <source>Harga Jual</source>
        <translation>Sales Price</translation>
    </message>
    <message>
        <source>Tidak Aktif</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Qnt Min</source>
        <translation>Min Qty</translation>
    </message>
    <message>
        <source>Qnt Max</source>
        <translation>Max Qty</translation>
    </message>
    <message>
        <source>Diskon Toko (%)</source>
        <translation>Store Discount (%)</translation>
    </message>
    <message>
        <source>Perkiraan</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Harga Beli Rerata</source>
        <translation>Average Purchase Price</translation>
    </message>
    <message>
        <source>Tanggal Rerata</source>
        <translation>Average Date</translation>
    </message>
    <message>
        <source>Stok Bulan </source>
        <translation>Stock Month </translation>
    </message>
    <message>
        <source>Stok Tahun</source>
        <translation>Stock Year</translation>
    </message>
    <message>
        <source>Kode Barang Harus di Isi dulu !</source>
        <translation>The goods code must be filled in first!</translation>
    </message>
    <message>
        <source>Kode Barang sudah ada !</source>
        <translation>The goods code already exists!</translation>
    </message>
    <message>
        <source>Barang yang tidak di aktifkan, stocknya harus = 0 !</source>
        <translation>Goods made inactive must have a stock of 0!</translation>
    </message>
    <message>
        <source>Barcode</source>
        <translation>Barcode</translation>
    </message>
</context>
<context>
    <name>stok::master::GoodsListWindow</name>
    <message>
        <source>Sub Group</source>
        <translation>Subgroup</translation>
    </message>
    <message>
        <source>KODE</source>
        <translation>CODE</translation>
    </message>
    <message>
        <source>Deskripsi</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>&amp;Label</source>
        <translation>&amp;Labels</translation>
    </message>
    <message>
        <source>Cetak Label Barang</source>
        <translation>Print Item Labels</translation>
    </message>
</context>
<context>
    <name>stok::master::ListModel</name>
    <message>
        <source>Menghitung daftar</source>
        <translation>Counting the list</translation>
    </message>
    <message>
        <source>Membaca daftar</source>
        <translation>Reading the list</translation>
    </message>
</context>
<context>
    <name>stok::master::MasterListWindow</name>
    <message>
        <source>Cari Data</source>
        <translation>Find Data</translation>
    </message>
    <message>
        <source>Ketik huruf yang Anda cari !</source>
        <translation>Type the letters you are looking for!</translation>
    </message>
    <message>
        <source>Tidak Aktif</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Clik Judul Kolom untuk ganti urutan</source>
        <translation>Click a column title to change the order</translation>
    </message>
    <message>
        <source>Membuka rincian</source>
        <translation>Opening the details</translation>
    </message>
    <message>
        <source>&amp;Tambah</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>Tambah Data</source>
        <translation>Add Data</translation>
    </message>
    <message>
        <source>&amp;Koreksi</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Koreksi Data</source>
        <translation>Edit Data</translation>
    </message>
    <message>
        <source>&amp;Hapus</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Hapus Data</source>
        <translation>Delete Data</translation>
    </message>
    <message>
        <source>Cetak Data</source>
        <translation>Print Data</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Refresh</translation>
    </message>
    <message>
        <source>Refresh Data</source>
        <translation>Refresh Data</translation>
    </message>
    <message>
        <source>&amp;Set Qnt</source>
        <translation>&amp;Set Qty</translation>
    </message>
    <message>
        <source>Set Stock Awal</source>
        <translation>Set Opening Stock</translation>
    </message>
    <message>
        <source>Keluar Modul</source>
        <translation>Exit Module</translation>
    </message>
    <message>
        <source>Mengurutkan daftar</source>
        <translation>Sorting the list</translation>
    </message>
    <message>
        <source>Mencari data</source>
        <translation>Searching</translation>
    </message>
    <message>
        <source>Membaca daftar</source>
        <translation>Reading the list</translation>
    </message>
    <message>
        <source>Record </source>
        <translation>Records </translation>
    </message>
    <message>
        <source>Cari Data Berdasarkan [ %1 ]</source>
        <translation>Find Data By [ %1 ]</translation>
    </message>
    <message>
        <source>Membuka dialog</source>
        <translation>Opening the dialog</translation>
    </message>
    <message>
        <source>Tabel Kosong</source>
        <translation>The table is empty</translation>
    </message>
    <message>
        <source>Informasi</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Peringatan</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Set Quantity hanya dibulan Januari !</source>
        <translation>Quantities can only be set in January!</translation>
    </message>
    <message>
        <source>Anda yakin keluar Modul ?</source>
        <translation>Are you sure you want to exit the module?</translation>
    </message>
    <message>
        <source>Tombol</source>
        <translation>Key</translation>
    </message>
</context>
<context>
    <name>stok::master::MasterLists</name>
    <message>
        <source>Master Barang jadi</source>
        <translation>Finished Goods Master</translation>
    </message>
    <message>
        <source>Nama Barang Jadi</source>
        <translation>Finished Goods Name</translation>
    </message>
    <message>
        <source>Input Master Barang Jadi</source>
        <translation>Finished Goods Master Entry</translation>
    </message>
    <message>
        <source>Stock Barang Jadi</source>
        <translation>Finished Goods Stock</translation>
    </message>
    <message>
        <source>Kode Barang Jadi</source>
        <translation>Finished Goods Code</translation>
    </message>
    <message>
        <source>Master Barang Rakit I</source>
        <translation>Assembled Goods I Master</translation>
    </message>
    <message>
        <source>Nama Barang Rakit I</source>
        <translation>Assembled Goods I Name</translation>
    </message>
    <message>
        <source>Input Master Barang Rakit</source>
        <translation>Assembled Goods Master Entry</translation>
    </message>
    <message>
        <source>Stock Barang Rakit</source>
        <translation>Assembled Goods Stock</translation>
    </message>
    <message>
        <source>Kode Barang Rakit I</source>
        <translation>Assembled Goods I Code</translation>
    </message>
    <message>
        <source>Master Barang Rakit II</source>
        <translation>Assembled Goods II Master</translation>
    </message>
    <message>
        <source>Nama Barang Rakit II</source>
        <translation>Assembled Goods II Name</translation>
    </message>
    <message>
        <source>Input Master Barang Rakit II</source>
        <translation>Assembled Goods II Master Entry</translation>
    </message>
    <message>
        <source>Stock Barang Rakit II</source>
        <translation>Assembled Goods II Stock</translation>
    </message>
    <message>
        <source>Kode Barang Rakit II</source>
        <translation>Assembled Goods II Code</translation>
    </message>
    <message>
        <source>Kode</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Total Harga Beli</source>
        <translation>Total Purchase Price</translation>
    </message>
    <message>
        <source>Total Harga Jual</source>
        <translation>Total Sales Price</translation>
    </message>
    <message>
        <source>Satuan</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Harga Rerata</source>
        <translation>Average Price</translation>
    </message>
    <message>
        <source>Tgl. Harga Rerata</source>
        <translation>Average Price Date</translation>
    </message>
    <message>
        <source>Stok Bulan</source>
        <translation>Stock Month</translation>
    </message>
    <message>
        <source>Stok Tahun</source>
        <translation>Stock Year</translation>
    </message>
    <message>
        <source>Proses Gagal !, Barang Berkaitan dengan transaksi</source>
        <translation>Process failed!, the goods are used by transactions</translation>
    </message>
    <message>
        <source>Anda yakin NO %1 dan Barang %2 dihapus ?</source>
        <translation>Are you sure NO %1 and Goods %2 are to be deleted?</translation>
    </message>
    <message>
        <source>Record %1</source>
        <translation>Records %1</translation>
    </message>
    <message>
        <source>Master %1</source>
        <translation>%1 Master</translation>
    </message>
    <message>
        <source>Barang</source>
        <translation>Goods</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Sub Group</source>
        <translation>Subgroup</translation>
    </message>
    <message>
        <source>Harga Beli</source>
        <translation>Purchase Price</translation>
    </message>
    <message>
        <source>Harga Jual</source>
        <translation>Sales Price</translation>
    </message>
    <message>
        <source>Isi</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Stock Barang</source>
        <translation>Goods Stock</translation>
    </message>
    <message>
        <source>Kode Barang </source>
        <translation>Goods Code </translation>
    </message>
    <message>
        <source>A - Barang</source>
        <translation>A - Goods</translation>
    </message>
    <message>
        <source>B - Jasa</source>
        <translation>B - Services</translation>
    </message>
    <message>
        <source>Kode Pajak (Barang/Jasa)</source>
        <translation>Tax Code (Goods/Services)</translation>
    </message>
    <message>
        <source>Tabel Kosong</source>
        <translation>The table is empty</translation>
    </message>
    <message>
        <source>Anda yakin NO %1 dan Nama %2 dihapus ?</source>
        <translation>Are you sure NO %1 and Name %2 are to be deleted?</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>K&amp;eluar</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Deskripsi</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Data Gudang Kosong !</source>
        <translation>The warehouse data is empty!</translation>
    </message>
    <message>
        <source>&amp;Cetak</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>02 (pemungut instansi pemerintah)</source>
        <translation>02 (government collector)</translation>
    </message>
    <message>
        <source>03 (pemungut lainnya)</source>
        <translation>03 (other collector)</translation>
    </message>
    <message>
        <source>04 (DPP nilai lain)</source>
        <translation>04 (tax base at another value)</translation>
    </message>
    <message>
        <source>07 (fasilitas: tidak dipungut)</source>
        <translation>07 (facility: not collected)</translation>
    </message>
    <message>
        <source>08 (fasilitas: dibebaskan)</source>
        <translation>08 (facility: exempted)</translation>
    </message>
    <message>
        <source>Jenis Identitas</source>
        <translation>Identity Type</translation>
    </message>
    <message>
        <source>Paspor</source>
        <translation>Passport</translation>
    </message>
    <message>
        <source>Lainnya</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>No. Identitas</source>
        <translation>Identity No.</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>Kode Negara</source>
        <translation>Country Code</translation>
    </message>
    <message>
        <source>Kode Transaksi</source>
        <translation>Transaction Code</translation>
    </message>
    <message>
        <source>Alamat</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Kota</source>
        <translation>City</translation>
    </message>
    <message>
        <source>Telpon</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>Fax</translation>
    </message>
    <message>
        <source>Kode %1</source>
        <translation>%1 Code</translation>
    </message>
    <message>
        <source>Nama %1</source>
        <translation>%1 Name</translation>
    </message>
    <message>
        <source>Jatuh Tempo Kredit</source>
        <translation>Credit Term</translation>
    </message>
    <message>
        <source>Batas Plafond</source>
        <translation>Credit Limit</translation>
    </message>
    <message>
        <source>Daftar %1</source>
        <translation>%1 List</translation>
    </message>
    <message>
        <source>Group Barang</source>
        <translation>Goods Groups</translation>
    </message>
    <message>
        <source>Proses Gagal !, Group berkaitan dengan master Barang</source>
        <translation>Process failed!, the group is used by the goods master</translation>
    </message>
    <message>
        <source>Sub Group Barang</source>
        <translation>Goods Subgroups</translation>
    </message>
    <message>
        <source>KODE</source>
        <translation>CODE</translation>
    </message>
    <message>
        <source>Proses Gagal !, Sub Group berkaitan dengan master Barang</source>
        <translation>Process failed!, the subgroup is used by the goods master</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Nama Customer</source>
        <translation>Customer Name</translation>
    </message>
    <message>
        <source>Proses Gagal !, Customer Berkaitan dengan transaksi</source>
        <translation>Process failed!, the customer is used by transactions</translation>
    </message>
    <message>
        <source>Data Customer Kosong !</source>
        <translation>The customer data is empty!</translation>
    </message>
    <message>
        <source>Supplier</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Nama</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Proses Gagal !, Supplier Berkaitan dengan transaksi</source>
        <translation>Process failed!, the supplier is used by transactions</translation>
    </message>
    <message>
        <source>Data Supplier Kosong !</source>
        <translation>The supplier data is empty!</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Controller</translation>
    </message>
    <message>
        <source>Nama Controller</source>
        <translation>Controller Name</translation>
    </message>
    <message>
        <source>Input Data</source>
        <translation>Data Entry</translation>
    </message>
    <message>
        <source>Data Tidak Boleh Kosong !</source>
        <translation>The data must not be empty!</translation>
    </message>
    <message>
        <source>Data Sudah Ada !</source>
        <translation>The data already exists!</translation>
    </message>
</context>
<context>
    <name>stok::master::OpeningStockDialog</name>
    <message>
        <source>Tahun</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Bulan</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Gudang</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>Qnt Awal</source>
        <translation>Opening Qty</translation>
    </message>
    <message>
        <source>Stock Awal</source>
        <translation>Opening Stock</translation>
    </message>
    <message>
        <source>Rata-rata Awal</source>
        <translation>Opening Average</translation>
    </message>
    <message>
        <source>&amp;Ubah Stock </source>
        <translation>&amp;Change Stock </translation>
    </message>
    <message>
        <source>Tambah - INSERT</source>
        <translation>Add - INSERT</translation>
    </message>
    <message>
        <source>&amp;Simpan</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Ubah Stock</source>
        <translation>Changing the stock</translation>
    </message>
    <message>
        <source>Simpan</source>
        <translation>Saving</translation>
    </message>
    <message>
        <source>Proses Gagal</source>
        <translation>Process failed</translation>
    </message>
</context>
<context>
    <name>stok::master::PrintDialog</name>
    <message>
        <source>Kode Barang</source>
        <translation>Goods Code</translation>
    </message>
    <message>
        <source>Nama Barang</source>
        <translation>Goods Name</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Sub Group</source>
        <translation>Subgroup</translation>
    </message>
    <message>
        <source>Harga Beli</source>
        <translation>Purchase Price</translation>
    </message>
    <message>
        <source>Harga Jual</source>
        <translation>Sales Price</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Urutkan Berdasarkan</source>
        <translation>Sort By</translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation>&amp;Preview</translation>
    </message>
</context>
<context>
    <name>stok::production::TFrHitungUlang</name>
    <message>
        <source>Proses hitung ulang barang dasar periode : </source>
        <translation>Recalculating basic goods, period : </translation>
    </message>
    <message>
        <source>Proses hitung ulang barang rakit periode : </source>
        <translation>Recalculating assembled goods, period : </translation>
    </message>
    <message>
        <source>Proses hitung ulang barang rakit II periode : </source>
        <translation>Recalculating assembled goods II, period : </translation>
    </message>
    <message>
        <source>Proses hitung ulang barang jadi periode : </source>
        <translation>Recalculating finished goods, period : </translation>
    </message>
    <message>
        <source>&amp;Proses</source>
        <translation>&amp;Run</translation>
    </message>
    <message>
        <source>&amp;Batal</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Proses Hitung Ulang Stock &amp; Harga Rata-Rata</source>
        <translation>Recalculate Stock &amp; Average Cost</translation>
    </message>
    <message>
        <source>s/d</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Proses ini akan menghitung ulang stock dan harga rata-rata 
sesuai periode yang diinginkan</source>
        <translation>This process recalculates the stock and the average cost 
for the period you choose</translation>
    </message>
    <message>
        <source>Proses Selesai...</source>
        <translation>Process finished...</translation>
    </message>
    <message>
        <source>Proses hitung ulang dibatalkan; stock dan harga rata-rata tetap seperti sebelum proses</source>
        <translation>The recalculation was cancelled; the stock and the average cost stay as they were before</translation>
    </message>
</context>
<context>
    <name>stok::receivables::TFrJatuhTempoCust</name>
    <message>
        <source>No. Nota</source>
        <translation>Note No.</translation>
    </message>
    <message>
        <source>No. SO</source>
        <translation>SO No.</translation>
    </message>
    <message>
        <source>Tanggal</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Hari</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>Jatuh Tempo</source>
        <translation>Due Date</translation>
    </message>
    <message>
        <source>Nilai</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Terbayar</source>
        <translation>Paid</translation>
    </message>
    <message>
        <source>Sisa</source>
        <translation>Remaining</translation>
    </message>
    <message>
        <source>Record </source>
        <translation>Records </translation>
    </message>
    <message>
        <source>Jatuh Tempo Pembayaran / Saldo Piutang Customer</source>
        <translation>Payment Due Dates / Customer Receivables</translation>
    </message>
    <message>
        <source>Jatuh Tempo / Saldo Piutang sampai dengan :</source>
        <translation>Due Dates / Receivables up to :</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Refresh</translation>
    </message>
    <message>
        <source>&amp;Bayar</source>
        <translation>&amp;Pay</translation>
    </message>
    <message>
        <source>B&amp;atal Bayar</source>
        <translation>Ca&amp;ncel Payment</translation>
    </message>
    <message>
        <source>&amp;Cetak</source>
        <translation>Pr&amp;int</translation>
    </message>
    <message>
        <source>&amp;Selesai</source>
        <translation>&amp;Done</translation>
    </message>
    <message>
        <source>Nama Customer</source>
        <translation>Customer Name</translation>
    </message>
    <message>
        <source>Alamat</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Batas Plafond</source>
        <translation>Credit Limit</translation>
    </message>
    <message>
        <source>Tagihan Nilai</source>
        <translation>Amount Billed</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refreshing</translation>
    </message>
    <message>
        <source>Bayar</source>
        <translation>Paying</translation>
    </message>
    <message>
        <source>Batal Bayar</source>
        <translation>Cancelling the payment</translation>
    </message>
    <message>
        <source>Cetak</source>
        <translation>Printing</translation>
    </message>
    <message>
        <source>Membuka rincian</source>
        <translation>Opening the details</translation>
    </message>
    <message>
        <source>Record %1</source>
        <translation>Records %1</translation>
    </message>
    <message>
        <source>Tidak ada transaksi untuk dibatalkan !</source>
        <translation>There is no transaction to cancel!</translation>
    </message>
    <message>
        <source>Anda yakin pembayaran %1 
Pada tanggal %2 
Atas nama %3
dibatalkan ?</source>
        <translation>Are you sure the payment %1 
of %2 
in the name of %3
is to be cancelled?</translation>
    </message>
    <message>
        <source>Peringatan</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>LAPORAN JATUH TEMPO / SALDO PIUTANG CUSTOMER</source>
        <translation>DUE DATES / CUSTOMER RECEIVABLES REPORT</translation>
    </message>
</context>
<context>
    <name>stok::receivables::TFrReportJatuhTempoCust</name>
    <message>
        <source>Laporan Saldo Piutang Customer</source>
        <translation>Customer Receivables Report</translation>
    </message>
    <message>
        <source>Periode</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>s/d</source>
        <translation>to</translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation>&amp;Preview</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>LAPORAN SALDO PIUTANG CUSTOMER</source>
        <translation>CUSTOMER RECEIVABLES REPORT</translation>
    </message>
    <message>
        <source>&amp;Rekening Piutang</source>
        <translation>&amp;Statement</translation>
    </message>
    <message>
        <source>Rekening Piutang</source>
        <translation>Customer Statement</translation>
    </message>
    <message>
        <source>Dari Customer</source>
        <translation>From Customer</translation>
    </message>
    <message>
        <source>Sampai Customer</source>
        <translation>To Customer</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>Customer</translation>
    </message>
</context>
<context>
    <name>stok::receivables::TFrReportUmurPiutang</name>
    <message>
        <source>Laporan Umur Piutang</source>
        <translation>Receivables Ageing Report</translation>
    </message>
    <message>
        <source>Umur piutang per tanggal</source>
        <translation>Receivables ageing as of</translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation>&amp;Preview</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>LAPORAN UMUR PIUTANG CUSTOMER</source>
        <translation>CUSTOMER RECEIVABLES AGEING REPORT</translation>
    </message>
</context>
<context>
    <name>stok::receivables::TFrSubJatuhTempoCust</name>
    <message>
        <source>Pembayaran</source>
        <translation>Payment</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Nama</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Alamat</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Total Sisa Piutang</source>
        <translation>Total Outstanding Receivables</translation>
    </message>
    <message>
        <source>Cara Pembayaran</source>
        <translation>Payment Method</translation>
    </message>
    <message>
        <source>Tunai</source>
        <translation>Cash</translation>
    </message>
    <message>
        <source>Transfer Bank</source>
        <translation>Bank Transfer</translation>
    </message>
    <message>
        <source>Lainnya</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>Keterangan</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>&amp;Simpan</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Batal</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>stok::reports::ReportTexts</name>
    <message>
        <source>Halaman</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Tanggal Cetak</source>
        <translation>Printed on</translation>
    </message>
    <message>
        <source>Kode</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Nama Barang</source>
        <translation>Item Name</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Awal</source>
        <translation>Opening</translation>
    </message>
    <message>
        <source>Masuk</source>
        <translation>In</translation>
    </message>
    <message>
        <source>Keluar</source>
        <translation>Out</translation>
    </message>
    <message>
        <source>Akhir</source>
        <translation>Closing</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Jumlah</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Hrg. Beli (Rerata)</source>
        <translation>Purch. Price (Avg.)</translation>
    </message>
    <message>
        <source>LAPORAN INFORMASI BARANG DASAR</source>
        <translation>BASIC GOODS INFORMATION REPORT</translation>
    </message>
    <message>
        <source>Total Record Barang = </source>
        <translation>Total Goods Records = </translation>
    </message>
    <message>
        <source>Nama Barang Rakit</source>
        <translation>Assembled Goods Name</translation>
    </message>
    <message>
        <source>Harga Beli</source>
        <translation>Purchase Price</translation>
    </message>
    <message>
        <source>LAPORAN INFORMASI BARANG RAKIT</source>
        <translation>ASSEMBLED GOODS INFORMATION REPORT</translation>
    </message>
    <message>
        <source>Total Record Barang Rakit = </source>
        <translation>Total Assembled Goods Records = </translation>
    </message>
    <message>
        <source>Nama Barang Jadi</source>
        <translation>Finished Goods Name</translation>
    </message>
    <message>
        <source>Hrg. Jual (Rerata)</source>
        <translation>Sales Price (Avg.)</translation>
    </message>
    <message>
        <source>LAPORAN INFORMASI BARANG JADI</source>
        <translation>FINISHED GOODS INFORMATION REPORT</translation>
    </message>
    <message>
        <source>Total Record Barang Jadi = </source>
        <translation>Total Finished Goods Records = </translation>
    </message>
    <message>
        <source>Informasi Barang</source>
        <translation>Goods Information</translation>
    </message>
    <message>
        <source>[Cek]</source>
        <translation>[Check]</translation>
    </message>
    <message>
        <source>TOTAL KESELURUHAN </source>
        <translation>GRAND TOTAL </translation>
    </message>
    <message>
        <source>Periode : %1-%2</source>
        <translation>Period : %1-%2</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Tanggal</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Harga</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>LAPORAN HARGA BARANG JADI TERAKHIR</source>
        <translation>FINISHED GOODS LAST PRICE REPORT</translation>
    </message>
    <message>
        <source>LAPORAN HARGA BARANG DASAR TERAKHIR</source>
        <translation>BASIC GOODS LAST PRICE REPORT</translation>
    </message>
    <message>
        <source>Periode : %1 s/d %2</source>
        <translation>Period : %1 to %2</translation>
    </message>
    <message>
        <source>Customer :</source>
        <translation>Customer :</translation>
    </message>
    <message>
        <source>Supplier :</source>
        <translation>Supplier :</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Supplier</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Kode %1</source>
        <translation>%1 Code</translation>
    </message>
    <message>
        <source>Nama %1</source>
        <translation>%1 Name</translation>
    </message>
    <message>
        <source>Sub Group</source>
        <translation>Subgroup</translation>
    </message>
    <message>
        <source>Harga Jual</source>
        <translation>Sales Price</translation>
    </message>
    <message>
        <source>Satuan</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Isi</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Laporan Master Barang</source>
        <translation>Goods Master Report</translation>
    </message>
    <message>
        <source>LAPORAN MASTER GROUP</source>
        <translation>GROUP MASTER REPORT</translation>
    </message>
    <message>
        <source>KODE</source>
        <translation>CODE</translation>
    </message>
    <message>
        <source>NAMA GROUP</source>
        <translation>GROUP NAME</translation>
    </message>
    <message>
        <source>LAPORAN MASTER SUB GROUP</source>
        <translation>SUBGROUP MASTER REPORT</translation>
    </message>
    <message>
        <source>NAMA SUB GROUP</source>
        <translation>SUBGROUP NAME</translation>
    </message>
    <message>
        <source>LAPORAN MASTER CUSTOMER</source>
        <translation>CUSTOMER MASTER REPORT</translation>
    </message>
    <message>
        <source>NAMA CUSTOMER</source>
        <translation>CUSTOMER NAME</translation>
    </message>
    <message>
        <source>ALAMAT</source>
        <translation>ADDRESS</translation>
    </message>
    <message>
        <source>KOTA</source>
        <translation>CITY</translation>
    </message>
    <message>
        <source>TELPON</source>
        <translation>PHONE</translation>
    </message>
    <message>
        <source>FAX</source>
        <translation>FAX</translation>
    </message>
    <message>
        <source>LAPORAN MASTER SUPPLIER</source>
        <translation>SUPPLIER MASTER REPORT</translation>
    </message>
    <message>
        <source>NAMA SUPPLIER</source>
        <translation>SUPPLIER NAME</translation>
    </message>
    <message>
        <source>LAPORAN MASTER CONTROLLER</source>
        <translation>CONTROLLER MASTER REPORT</translation>
    </message>
    <message>
        <source>NAMA CONTROLLER</source>
        <translation>CONTROLLER NAME</translation>
    </message>
    <message>
        <source>Tanggal Cetak :</source>
        <translation>Printed on :</translation>
    </message>
    <message>
        <source> PER CUSTOMER</source>
        <translation> BY CUSTOMER</translation>
    </message>
    <message>
        <source>Kode Customer : </source>
        <translation>Customer Code : </translation>
    </message>
    <message>
        <source> PER SUPPLIER</source>
        <translation> BY SUPPLIER</translation>
    </message>
    <message>
        <source>Kode Supplier : </source>
        <translation>Supplier Code : </translation>
    </message>
    <message>
        <source>No Bukti</source>
        <translation>Document No</translation>
    </message>
    <message>
        <source> PER NO BUKTI</source>
        <translation> BY DOCUMENT NO</translation>
    </message>
    <message>
        <source>No Bukti : </source>
        <translation>Document No : </translation>
    </message>
    <message>
        <source>Barang</source>
        <translation>Goods</translation>
    </message>
    <message>
        <source> PER BARANG</source>
        <translation> BY ITEM</translation>
    </message>
    <message>
        <source>Kode Barang : </source>
        <translation>Item Code : </translation>
    </message>
    <message>
        <source> PER TANGGAL</source>
        <translation> BY DATE</translation>
    </message>
    <message>
        <source>Tanggal : </source>
        <translation>Date : </translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Controller</translation>
    </message>
    <message>
        <source> PER CONTROLLER</source>
        <translation> BY CONTROLLER</translation>
    </message>
    <message>
        <source>Kode Controller : </source>
        <translation>Controller Code : </translation>
    </message>
    <message>
        <source>Laporan Pembelian</source>
        <translation>Purchase Report</translation>
    </message>
    <message>
        <source>No Faktur</source>
        <translation>Invoice No</translation>
    </message>
    <message>
        <source>Laporan Penjualan</source>
        <translation>Sales Report</translation>
    </message>
    <message>
        <source>Laporan Retur Pembelian</source>
        <translation>Purchase Return Report</translation>
    </message>
    <message>
        <source>No Pembelian</source>
        <translation>Purchase No</translation>
    </message>
    <message>
        <source>Laporan Retur Penjualan</source>
        <translation>Sales Return Report</translation>
    </message>
    <message>
        <source>No Penjualan</source>
        <translation>Sales No</translation>
    </message>
    <message>
        <source>Laporan Produksi Barang Jadi</source>
        <translation>Finished Goods Production Report</translation>
    </message>
    <message>
        <source>Laporan Produksi Barang Rakit</source>
        <translation>Assembled Goods Production Report</translation>
    </message>
    <message>
        <source>Laporan Produksi Barang Rakit II</source>
        <translation>Assembled Goods II Production Report</translation>
    </message>
    <message>
        <source>Laporan SO</source>
        <translation>Sales Order Report</translation>
    </message>
    <message>
        <source>Laporan Koreksi Barang Dasar</source>
        <translation>Basic Goods Correction Report</translation>
    </message>
    <message>
        <source>Laporan Koreksi Barang Rakit</source>
        <translation>Assembled Goods Correction Report</translation>
    </message>
    <message>
        <source>Laporan Koreksi Barang Rakit II</source>
        <translation>Assembled Goods II Correction Report</translation>
    </message>
    <message>
        <source>Laporan Koreksi Barang Jadi</source>
        <translation>Finished Goods Correction Report</translation>
    </message>
    <message>
        <source>Keterangan</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Nama Customer</source>
        <translation>Customer Name</translation>
    </message>
    <message>
        <source>@ Harga</source>
        <translation>Unit Price</translation>
    </message>
    <message>
        <source>Qnt</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Qnt Masuk</source>
        <translation>Qty In</translation>
    </message>
    <message>
        <source>Qnt Keluar</source>
        <translation>Qty Out</translation>
    </message>
    <message>
        <source>Periode = %1 - %2</source>
        <translation>Period = %1 - %2</translation>
    </message>
    <message>
        <source>PPn = Gabungan</source>
        <translation>VAT = Combined</translation>
    </message>
    <message>
        <source>Tipe = Gabungan</source>
        <translation>Type = Combined</translation>
    </message>
    <message>
        <source>Gudang = Gabungan</source>
        <translation>Warehouse = Combined</translation>
    </message>
    <message>
        <source>Kode Barang</source>
        <translation>Item Code</translation>
    </message>
    <message>
        <source>Outstanding</source>
        <translation>Outstanding</translation>
    </message>
    <message>
        <source>Sudah terproses</source>
        <translation>Processed</translation>
    </message>
    <message>
        <source>Semua</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Dari %1</source>
        <translation>From %1</translation>
    </message>
    <message>
        <source>Sampai %1</source>
        <translation>To %1</translation>
    </message>
    <message>
        <source>%1 S/d %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>Controller :</source>
        <translation>Controller :</translation>
    </message>
    <message>
        <source>Tanggal Terbit SO :</source>
        <translation>SO Issue Date :</translation>
    </message>
    <message>
        <source>SUB TOTAL</source>
        <translation>SUBTOTAL</translation>
    </message>
    <message>
        <source>TOTAL</source>
        <translation>TOTAL</translation>
    </message>
    <message>
        <source>GRAND TOTAL</source>
        <translation>GRAND TOTAL</translation>
    </message>
    <message>
        <source>NO.</source>
        <translation>NO.</translation>
    </message>
    <message>
        <source>NO. NOTA</source>
        <translation>INVOICE NO.</translation>
    </message>
    <message>
        <source>NO. SO</source>
        <translation>SO NO.</translation>
    </message>
    <message>
        <source>TANGGAL</source>
        <translation>DATE</translation>
    </message>
    <message>
        <source>HARI</source>
        <translation>DAYS</translation>
    </message>
    <message>
        <source>JATUH TEMPO</source>
        <translation>DUE DATE</translation>
    </message>
    <message>
        <source>NILAI</source>
        <translation>AMOUNT</translation>
    </message>
    <message>
        <source>TERBAYAR</source>
        <translation>PAID</translation>
    </message>
    <message>
        <source>SISA</source>
        <translation>OPEN</translation>
    </message>
    <message>
        <source>No. Bukti</source>
        <translation>Document No.</translation>
    </message>
    <message>
        <source>Debet</source>
        <translation>Debit</translation>
    </message>
    <message>
        <source>Kredit</source>
        <translation>Credit</translation>
    </message>
    <message>
        <source>D/K</source>
        <translation>D/C</translation>
    </message>
    <message>
        <source>Sisa</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>s/d tanggal : </source>
        <translation>up to : </translation>
    </message>
    <message>
        <source>LAPORAN JATUH TEMPO / SALDO PIUTANG CUSTOMER </source>
        <translation>DUE DATES / CUSTOMER RECEIVABLES REPORT </translation>
    </message>
    <message>
        <source>PEMBAYARAN</source>
        <translation>PAYMENT</translation>
    </message>
    <message>
        <source>TAGIHAN</source>
        <translation>BILLED</translation>
    </message>
    <message>
        <source>CUSTOMER :</source>
        <translation>CUSTOMER :</translation>
    </message>
    <message>
        <source>CUSTOMER</source>
        <translation>CUSTOMER</translation>
    </message>
    <message>
        <source>Periode = </source>
        <translation>Period = </translation>
    </message>
    <message>
        <source>LAPORAN SALDO PIUTANG CUSTOMER</source>
        <translation>CUSTOMER RECEIVABLES REPORT</translation>
    </message>
    <message>
        <source>Kode Customer</source>
        <translation>Customer Code</translation>
    </message>
    <message>
        <source>Alamat</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Batas Plafond</source>
        <translation>Credit Limit</translation>
    </message>
    <message>
        <source>Saldo Piutang Hingga Tanggal </source>
        <translation>Receivable Balance as of </translation>
    </message>
    <message>
        <source>Tanggal / Jam</source>
        <translation>Date / Time</translation>
    </message>
    <message>
        <source>User</source>
        <translation>User</translation>
    </message>
    <message>
        <source>No SO</source>
        <translation>SO No</translation>
    </message>
    <message>
        <source>Plafond</source>
        <translation>Credit Limit</translation>
    </message>
    <message>
        <source>Melebihi</source>
        <translation>Over By</translation>
    </message>
    <message>
        <source>Laporan Melebihi Plafond</source>
        <translation>Credit Limit Overrides Report</translation>
    </message>
    <message>
        <source>Belum Jatuh Tempo</source>
        <translation>Not Yet Due</translation>
    </message>
    <message>
        <source>1 - 30 Hari</source>
        <translation>1 - 30 Days</translation>
    </message>
    <message>
        <source>31 - 60 Hari</source>
        <translation>31 - 60 Days</translation>
    </message>
    <message>
        <source>61 - 90 Hari</source>
        <translation>61 - 90 Days</translation>
    </message>
    <message>
        <source>&gt; 90 Hari</source>
        <translation>&gt; 90 Days</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Saldo</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>LAPORAN UMUR PIUTANG CUSTOMER</source>
        <translation>CUSTOMER RECEIVABLES AGEING REPORT</translation>
    </message>
    <message>
        <source>Per tanggal : </source>
        <translation>As of : </translation>
    </message>
    <message>
        <source>REKENING PIUTANG CUSTOMER</source>
        <translation>CUSTOMER STATEMENT</translation>
    </message>
    <message>
        <source>Saldo Akhir per </source>
        <translation>Closing Balance as of </translation>
    </message>
    <message>
        <source>Umur Piutang per </source>
        <translation>Receivables Ageing as of </translation>
    </message>
</context>
<context>
    <name>stok::reports::ReportWindow</name>
    <message>
        <source> Periode </source>
        <translation> Period </translation>
    </message>
    <message>
        <source>Awal</source>
        <translation>From</translation>
    </message>
    <message>
        <source>Akhir</source>
        <translation>To</translation>
    </message>
    <message>
        <source>Tampil</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation>&amp;Preview</translation>
    </message>
</context>
<context>
    <name>stok::reports::TextPreview</name>
    <message>
        <source>Pratinjau Cetak Teks</source>
        <translation>Text Print Preview</translation>
    </message>
    <message>
        <source>&amp;Cetak</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Tutup</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>%1 lembar, formulir %2 inci (%3 baris); baris berlatar abu-abu dicetak rapat (condensed)</source>
        <translation>%1 forms, %2 inch form (%3 lines); lines on grey print condensed</translation>
    </message>
    <message>
        <source>Printer teks untuk dokumen ini belum diatur</source>
        <translation>No text printer is set for this document</translation>
    </message>
    <message>
        <source>Terkirim ke %1</source>
        <translation>Sent to %1</translation>
    </message>
</context>
<context>
    <name>stok::reports::TfmPreview</name>
    <message>
        <source>Pratinjau Cetak</source>
        <translation>Print Preview</translation>
    </message>
    <message>
        <source>Cetak</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Cetak Laporan</source>
        <translation>Print Report</translation>
    </message>
    <message>
        <source>Satu Halaman</source>
        <translation>Whole Page</translation>
    </message>
    <message>
        <source>Lebar Halaman</source>
        <translation>Page Width</translation>
    </message>
    <message>
        <source>Halaman Pertama</source>
        <translation>First Page</translation>
    </message>
    <message>
        <source>Halaman Sebelumnya</source>
        <translation>Prior Page</translation>
    </message>
    <message>
        <source>Halaman Berikutnya</source>
        <translation>Next Page</translation>
    </message>
    <message>
        <source>Halaman Terakhir</source>
        <translation>Last Page</translation>
    </message>
    <message>
        <source>Simpan PDF</source>
        <translation>Save PDF</translation>
    </message>
    <message>
        <source>Simpan sebagai PDF</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>Ekspor CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>Tutup</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Halaman %1 dari %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Batal</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Mencetak halaman %1 dari %2</source>
        <translation>Printing page %1 of %2</translation>
    </message>
    <message>
        <source>Pencetakan dibatalkan</source>
        <translation>Printing cancelled</translation>
    </message>
    <message>
        <source>Pencetakan gagal</source>
        <translation>Printing failed</translation>
    </message>
    <message>
        <source>Tersimpan di %1</source>
        <translation>Saved to %1</translation>
    </message>
    <message>
        <source>Penuh</source>
        <translation>Whole Page</translation>
    </message>
    <message>
        <source>Lebar</source>
        <translation>Page Width</translation>
    </message>
    <message>
        <source>Ekspor Excel</source>
        <translation>Export Excel</translation>
    </message>
    <message>
        <source>Ekspor dibatalkan</source>
        <translation>Export cancelled</translation>
    </message>
    <message>
        <source>Menyimpan halaman %1 dari %2</source>
        <translation>Saving page %1 of %2</translation>
    </message>
    <message>
        <source>Mengekspor baris %1 dari %2</source>
        <translation>Exporting row %1 of %2</translation>
    </message>
</context>
<context>
    <name>stok::reports::escp::PrinterPort</name>
    <message>
        <source>Printer %1 tidak dapat ditulisi: %2</source>
        <translation>Printer %1 cannot be written: %2</translation>
    </message>
    <message>
        <source>Antrian cetak %1: %2</source>
        <translation>Print queue %1: %2</translation>
    </message>
</context>
<context>
    <name>stok::widgets::CodeField</name>
    <message>
        <source>Membuka daftar</source>
        <translation>Opening the list</translation>
    </message>
</context>
<context>
    <name>stok::widgets::DateEdit</name>
    <message>
        <source>Kalender (Alt+Down)</source>
        <translation>Calendar (Alt+Down)</translation>
    </message>
</context>
<context>
    <name>stok::widgets::FieldExit</name>
    <message>
        <source>Pemeriksaan isian</source>
        <translation>Checking the field</translation>
    </message>
</context>
<context>
    <name>stok::widgets::GuardedApplication</name>
    <message>
        <source>Proses</source>
        <translation>The process</translation>
    </message>
</context>
<context>
    <name>stok::widgets::NumberEdit</name>
    <message>
        <source>Gunakan format %1</source>
        <translation>Use the format %1</translation>
    </message>
</context>
</TS>
