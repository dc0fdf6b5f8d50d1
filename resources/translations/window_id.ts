<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id_ID" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="aa.menu.label">
        <source>Tampilan bacaan</source>
        <translation>Tampilan bacaan</translation>
    </message>
    <message id="search.toolbar.help">
        <source>Cari ayat, surah, atau kata</source>
        <translation>Cari ayat, surah, atau kata</translation>
    </message>
    <message id="search.menu">
        <source>Cari</source>
        <translation>Cari</translation>
    </message>
    <message id="bookmark.open.help">
        <source>Buka penanda dan catatan</source>
        <translation>Buka penanda dan catatan</translation>
    </message>
    <message id="bookmark.title">
        <source>Penanda</source>
        <translation>Penanda</translation>
    </message>
    <message id="focus.enter.help">
        <source>Mode fokus: sembunyikan semua kecuali halaman</source>
        <translation>Mode fokus: sembunyikan semua kecuali halaman</translation>
    </message>
    <message id="focus.menu">
        <source>Mode fokus</source>
        <translation>Mode fokus</translation>
    </message>
    <message id="menu.file">
        <source>Berkas</source>
        <translation>Berkas</translation>
    </message>
    <message id="menu.file.newWindow">
        <source>Jendela Baru</source>
        <translation>Jendela Baru</translation>
    </message>
    <message id="menu.file.closeWindow">
        <source>Tutup Jendela</source>
        <translation>Tutup Jendela</translation>
    </message>
    <message id="menu.file.quit">
        <source>Keluar dari Tarvilo</source>
        <translation>Keluar dari Tarvilo</translation>
    </message>
    <message id="menu.edit">
        <source>Sunting</source>
        <translation>Sunting</translation>
    </message>
    <message id="menu.view">
        <source>Tampilan</source>
        <translation>Tampilan</translation>
    </message>
    <message id="menu.edit.undo">
        <source>Urungkan</source>
        <translation>Urungkan</translation>
    </message>
    <message id="menu.edit.redo">
        <source>Ulangi</source>
        <translation>Ulangi</translation>
    </message>
    <message id="menu.edit.cut">
        <source>Potong</source>
        <translation>Potong</translation>
    </message>
    <message id="menu.edit.copy">
        <source>Salin</source>
        <translation>Salin</translation>
    </message>
    <message id="menu.edit.paste">
        <source>Tempel</source>
        <translation>Tempel</translation>
    </message>
    <message id="menu.edit.delete">
        <source>Hapus</source>
        <translation>Hapus</translation>
    </message>
    <message id="menu.edit.selectAll">
        <source>Pilih semua</source>
        <translation>Pilih semua</translation>
    </message>
</context>
</TS>
