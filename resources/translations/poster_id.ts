<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id_ID" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="poster.accessibility">
        <source>Poster ayat</source>
        <translation>Poster ayat</translation>
    </message>
    <message id="poster.arabic.unavailable">
        <source>Teks Arab tidak tersedia untuk ayat ini.</source>
        <translation>Teks Arab tidak tersedia untuk ayat ini.</translation>
    </message>
    <message id="poster.color.frame">
        <source>Cokelat</source>
        <translation>Cokelat</translation>
    </message>
    <message id="poster.color.night">
        <source>Malam</source>
        <translation>Malam</translation>
    </message>
    <message id="poster.color.sage">
        <source>Sage</source>
        <translation>Sage</translation>
    </message>
    <message id="poster.color.title">
        <source>WARNA</source>
        <translation>WARNA</translation>
    </message>
    <message id="poster.copy">
        <source>Salin</source>
        <translation>Salin</translation>
    </message>
    <message id="poster.element.arabic">
        <source>Teks Arab</source>
        <translation>Teks Arab</translation>
    </message>
    <message id="poster.element.reference">
        <source>Rujukan</source>
        <translation>Rujukan</translation>
    </message>
    <message id="poster.element.translation">
        <source>Terjemahan</source>
        <translation>Terjemahan</translation>
    </message>
    <message id="poster.elements.title">
        <source>ISI</source>
        <translation>ISI</translation>
    </message>
    <message id="poster.label.quran">
        <source>Al-Qur'an</source>
        <translation>Al-Qur'an</translation>
    </message>
    <message id="poster.notfit">
        <source>Ayat ini terlalu panjang untuk ukuran ini.</source>
        <translation>Ayat ini terlalu panjang untuk ukuran ini.</translation>
    </message>
    <message id="poster.page.indicator">
        <source>%1 / %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message id="poster.page.next">
        <source>Halaman berikutnya</source>
        <translation>Halaman berikutnya</translation>
    </message>
    <message id="poster.page.previous">
        <source>Halaman sebelumnya</source>
        <translation>Halaman sebelumnya</translation>
    </message>
    <message id="poster.parts.hint">
        <source>Ayat ini dibagi menjadi %1 gambar</source>
        <translation>Ayat ini dibagi menjadi %1 gambar</translation>
    </message>
    <message id="poster.save">
        <source>Simpan</source>
        <translation>Simpan</translation>
    </message>
    <message id="poster.save.name">
        <source>Nama berkas</source>
        <translation>Nama berkas</translation>
    </message>
    <message id="poster.save.folder.message">
        <source>Pilih folder untuk menyimpan semua gambar</source>
        <translation>Pilih folder untuk menyimpan semua gambar</translation>
    </message>
    <message id="poster.save.folder.prompt">
        <source>Simpan di sini</source>
        <translation>Simpan di sini</translation>
    </message>
    <message id="poster.share">
        <source>Bagikan</source>
        <translation>Bagikan</translation>
    </message>
    <message id="poster.share.copy">
        <source>Salin gambar</source>
        <translation>Salin gambar</translation>
    </message>
    <message id="poster.share.save">
        <source>Simpan sebagai PNG…</source>
        <translation>Simpan sebagai PNG…</translation>
    </message>
    <message id="poster.size.portrait">
        <source>Potret</source>
        <translation>Potret</translation>
    </message>
    <message id="poster.size.square">
        <source>Persegi</source>
        <translation>Persegi</translation>
    </message>
    <message id="poster.size.story">
        <source>Story</source>
        <translation>Story</translation>
    </message>
    <message id="poster.size.title">
        <source>UKURAN</source>
        <translation>UKURAN</translation>
    </message>
    <message id="poster.status.copied">
        <source>Tersalin</source>
        <translation>Tersalin</translation>
    </message>
    <message id="poster.status.failed">
        <source>Gagal membuat gambar</source>
        <translation>Gagal membuat gambar</translation>
    </message>
    <message id="poster.status.saved">
        <source>Tersimpan</source>
        <translation>Tersimpan</translation>
    </message>
    <message id="poster.subtitle">
        <source>Buat gambar dari ayat ini</source>
        <translation>Buat gambar dari ayat ini</translation>
    </message>
    <message id="poster.title">
        <source>Bagikan ayat</source>
        <translation>Bagikan ayat</translation>
    </message>
    <message id="poster.translation.unavailable">
        <source>Terjemahan tidak tersedia untuk ayat ini.</source>
        <translation>Terjemahan tidak tersedia untuk ayat ini.</translation>
    </message>
</context>
</TS>
