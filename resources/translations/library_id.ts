<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id_ID" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="bookmark.folder.memorization">
        <source>Hafalan</source>
        <translation>Hafalan</translation>
    </message>
    <message id="bookmark.folder.reflection">
        <source>Tadabbur</source>
        <translation>Tadabbur</translation>
    </message>
    <message id="bookmark.folder.review">
        <source>Murajaah</source>
        <translation>Murajaah</translation>
    </message>
    <message id="bookmark.folders">
        <source>Folder</source>
        <translation>Folder</translation>
    </message>
    <message id="bookmark.all">
        <source>Semua</source>
        <translation>Semua</translation>
    </message>
    <message id="bookmark.folder.delete">
        <source>Hapus folder</source>
        <translation>Hapus folder</translation>
    </message>
    <message id="bookmark.folder.new">
        <source>Folder baru</source>
        <translation>Folder baru</translation>
    </message>
    <message id="bookmark.folder.name">
        <source>Nama folder</source>
        <translation>Nama folder</translation>
    </message>
    <message id="bookmark.folder.create">
        <source>Buat</source>
        <translation>Buat</translation>
    </message>
    <message id="bookmark.list.all">
        <source>Semua penanda</source>
        <translation>Semua penanda</translation>
    </message>
    <message id="bookmark.empty">
        <source>Belum ada penanda di sini.</source>
        <translation>Belum ada penanda di sini.</translation>
    </message>
    <message id="bookmark.row.detail">
        <source>Halaman %1</source>
        <translation>Halaman %1</translation>
    </message>
    <message id="bookmark.row.detail.folder">
        <source>%1 · halaman %2</source>
        <translation>%1 · halaman %2</translation>
    </message>
    <message id="bookmark.row.hasNote">
        <source>Ada catatan</source>
        <translation>Ada catatan</translation>
    </message>
    <message id="bookmark.move">
        <source>Pindahkan</source>
        <translation>Pindahkan</translation>
    </message>
    <message id="bookmark.move.none">
        <source>Tanpa folder</source>
        <translation>Tanpa folder</translation>
    </message>
    <message id="bookmark.remove">
        <source>Hapus penanda</source>
        <translation>Hapus penanda</translation>
    </message>
    <message id="notes.title">
        <source>Catatan</source>
        <translation>Catatan</translation>
    </message>
    <message id="notes.search.placeholder">
        <source>Cari catatan</source>
        <translation>Cari catatan</translation>
    </message>
    <message id="notes.search.label">
        <source>Cari catatan</source>
        <translation>Cari catatan</translation>
    </message>
    <message id="notes.filter.clear">
        <source>Semua</source>
        <translation>Semua</translation>
    </message>
    <message id="notes.empty">
        <source>Belum ada catatan. Tulis catatan dari panel tadabbur.</source>
        <translation>Belum ada catatan. Tulis catatan dari panel tadabbur.</translation>
    </message>
    <message id="notes.noResults">
        <source>Tidak ada catatan yang cocok.</source>
        <translation>Tidak ada catatan yang cocok.</translation>
    </message>
    <message id="notes.row.detail">
        <source>Halaman %1</source>
        <translation>Halaman %1</translation>
    </message>
    <message id="khatam.title">
        <source>Khatam ke-%1</source>
        <translation>Khatam ke-%1</translation>
    </message>
    <message id="khatam.summary">
        <source>%1 dari %2 juz</source>
        <translation>%1 dari %2 juz</translation>
    </message>
    <message id="khatam.legend.done">
        <source>Selesai</source>
        <translation>Selesai</translation>
    </message>
    <message id="khatam.legend.inProgress">
        <source>Sedang dibaca</source>
        <translation>Sedang dibaca</translation>
    </message>
    <message id="khatam.legend.notStarted">
        <source>Belum dimulai</source>
        <translation>Belum dimulai</translation>
    </message>
    <message id="khatam.cell.label">
        <source>Juz %1, %2</source>
        <translation>Juz %1, %2</translation>
    </message>
    <message id="khatam.next">
        <source>Mulai khatam berikutnya</source>
        <translation>Mulai khatam berikutnya</translation>
    </message>
    <message id="khatam.countUnreadable">
        <source>Jumlah khatam di pustaka Anda tidak terbaca, jadi khatam ini belum tercatat.</source>
        <translation>Jumlah khatam di pustaka Anda tidak terbaca, jadi khatam ini belum tercatat.</translation>
    </message>
    <message id="khatam.countRestart">
        <source>Hitung ulang dari nol dan catat khatam ini</source>
        <translation>Hitung ulang dari nol dan catat khatam ini</translation>
    </message>
</context>
</TS>
