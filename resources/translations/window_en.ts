<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="aa.menu.label">
        <source>Tampilan bacaan</source>
        <translation>Reading view</translation>
    </message>
    <message id="search.toolbar.help">
        <source>Cari ayat, surah, atau kata</source>
        <translation>Search verses, surahs or words</translation>
    </message>
    <message id="search.menu">
        <source>Cari</source>
        <translation>Search</translation>
    </message>
    <message id="bookmark.open.help">
        <source>Buka penanda dan catatan</source>
        <translation>Open bookmarks and notes</translation>
    </message>
    <message id="bookmark.title">
        <source>Penanda</source>
        <translation>Bookmarks</translation>
    </message>
    <message id="focus.enter.help">
        <source>Mode fokus: sembunyikan semua kecuali halaman</source>
        <translation>Focus mode: hide everything but the page</translation>
    </message>
    <message id="focus.menu">
        <source>Mode fokus</source>
        <translation>Focus mode</translation>
    </message>
    <message id="menu.file">
        <source>Berkas</source>
        <translation>File</translation>
    </message>
    <message id="menu.file.newWindow">
        <source>Jendela Baru</source>
        <translation>New Window</translation>
    </message>
    <message id="menu.file.closeWindow">
        <source>Tutup Jendela</source>
        <translation>Close Window</translation>
    </message>
    <message id="menu.file.quit">
        <source>Keluar dari Tarvilo</source>
        <translation>Quit Tarvilo</translation>
    </message>
    <message id="menu.edit">
        <source>Sunting</source>
        <translation>Edit</translation>
    </message>
    <message id="menu.view">
        <source>Tampilan</source>
        <translation>View</translation>
    </message>
    <message id="menu.edit.undo">
        <source>Urungkan</source>
        <translation>Undo</translation>
    </message>
    <message id="menu.edit.redo">
        <source>Ulangi</source>
        <translation>Redo</translation>
    </message>
    <message id="menu.edit.cut">
        <source>Potong</source>
        <translation>Cut</translation>
    </message>
    <message id="menu.edit.copy">
        <source>Salin</source>
        <translation>Copy</translation>
    </message>
    <message id="menu.edit.paste">
        <source>Tempel</source>
        <translation>Paste</translation>
    </message>
    <message id="menu.edit.delete">
        <source>Hapus</source>
        <translation>Delete</translation>
    </message>
    <message id="menu.edit.selectAll">
        <source>Pilih semua</source>
        <translation>Select All</translation>
    </message>
</context>
</TS>
