<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="bookmark.folder.memorization">
        <source>Hafalan</source>
        <translation>Memorization</translation>
    </message>
    <message id="bookmark.folder.reflection">
        <source>Tadabbur</source>
        <translation>Reflection</translation>
    </message>
    <message id="bookmark.folder.review">
        <source>Murajaah</source>
        <translation>Review</translation>
    </message>
    <message id="bookmark.folders">
        <source>Folder</source>
        <translation>Folders</translation>
    </message>
    <message id="bookmark.all">
        <source>Semua</source>
        <translation>All</translation>
    </message>
    <message id="bookmark.folder.delete">
        <source>Hapus folder</source>
        <translation>Delete Folder</translation>
    </message>
    <message id="bookmark.folder.new">
        <source>Folder baru</source>
        <translation>New Folder</translation>
    </message>
    <message id="bookmark.folder.name">
        <source>Nama folder</source>
        <translation>Folder name</translation>
    </message>
    <message id="bookmark.folder.create">
        <source>Buat</source>
        <translation>Create</translation>
    </message>
    <message id="bookmark.list.all">
        <source>Semua penanda</source>
        <translation>All Bookmarks</translation>
    </message>
    <message id="bookmark.empty">
        <source>Belum ada penanda di sini.</source>
        <translation>No bookmarks here yet.</translation>
    </message>
    <message id="bookmark.row.detail">
        <source>Halaman %1</source>
        <translation>Page %1</translation>
    </message>
    <message id="bookmark.row.detail.folder">
        <source>%1 · halaman %2</source>
        <translation>%1 · page %2</translation>
    </message>
    <message id="bookmark.row.hasNote">
        <source>Ada catatan</source>
        <translation>Has a note</translation>
    </message>
    <message id="bookmark.move">
        <source>Pindahkan</source>
        <translation>Move</translation>
    </message>
    <message id="bookmark.move.none">
        <source>Tanpa folder</source>
        <translation>No Folder</translation>
    </message>
    <message id="bookmark.remove">
        <source>Hapus penanda</source>
        <translation>Remove Bookmark</translation>
    </message>
    <message id="notes.title">
        <source>Catatan</source>
        <translation>Notes</translation>
    </message>
    <message id="notes.search.placeholder">
        <source>Cari catatan</source>
        <translation>Search notes</translation>
    </message>
    <message id="notes.search.label">
        <source>Cari catatan</source>
        <translation>Search notes</translation>
    </message>
    <message id="notes.filter.clear">
        <source>Semua</source>
        <translation>All</translation>
    </message>
    <message id="notes.empty">
        <source>Belum ada catatan. Tulis catatan dari panel tadabbur.</source>
        <translation>No notes yet. Write one from the study panel.</translation>
    </message>
    <message id="notes.noResults">
        <source>Tidak ada catatan yang cocok.</source>
        <translation>No notes match.</translation>
    </message>
    <message id="notes.row.detail">
        <source>Halaman %1</source>
        <translation>Page %1</translation>
    </message>
    <message id="khatam.title">
        <source>Khatam ke-%1</source>
        <translation>Khatam %1</translation>
    </message>
    <message id="khatam.summary">
        <source>%1 dari %2 juz</source>
        <translation>%1 of %2 juz</translation>
    </message>
    <message id="khatam.legend.done">
        <source>Selesai</source>
        <translation>Done</translation>
    </message>
    <message id="khatam.legend.inProgress">
        <source>Sedang dibaca</source>
        <translation>In progress</translation>
    </message>
    <message id="khatam.legend.notStarted">
        <source>Belum dimulai</source>
        <translation>Not started</translation>
    </message>
    <message id="khatam.cell.label">
        <source>Juz %1, %2</source>
        <translation>Juz %1, %2</translation>
    </message>
    <message id="khatam.next">
        <source>Mulai khatam berikutnya</source>
        <translation>Start the next khatam</translation>
    </message>
    <message id="khatam.countUnreadable">
        <source>Jumlah khatam di pustaka Anda tidak terbaca, jadi khatam ini belum tercatat.</source>
        <translation>The khatam count in your library can no longer be read, so this khatam was not recorded.</translation>
    </message>
    <message id="khatam.countRestart">
        <source>Hitung ulang dari nol dan catat khatam ini</source>
        <translation>Count again from zero and record this khatam</translation>
    </message>
</context>
</TS>
