<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="poster.accessibility">
        <source>Poster ayat</source>
        <translation>Ayah poster</translation>
    </message>
    <message id="poster.arabic.unavailable">
        <source>Teks Arab tidak tersedia untuk ayat ini.</source>
        <translation>The Arabic text is not available for this ayah.</translation>
    </message>
    <message id="poster.color.frame">
        <source>Cokelat</source>
        <translation>Brown</translation>
    </message>
    <message id="poster.color.night">
        <source>Malam</source>
        <translation>Night</translation>
    </message>
    <message id="poster.color.sage">
        <source>Sage</source>
        <translation>Sage</translation>
    </message>
    <message id="poster.color.title">
        <source>WARNA</source>
        <translation>COLOUR</translation>
    </message>
    <message id="poster.copy">
        <source>Salin</source>
        <translation>Copy</translation>
    </message>
    <message id="poster.element.arabic">
        <source>Teks Arab</source>
        <translation>Arabic text</translation>
    </message>
    <message id="poster.element.reference">
        <source>Rujukan</source>
        <translation>Reference</translation>
    </message>
    <message id="poster.element.translation">
        <source>Terjemahan</source>
        <translation>Translation</translation>
    </message>
    <message id="poster.elements.title">
        <source>ISI</source>
        <translation>CONTENT</translation>
    </message>
    <message id="poster.label.quran">
        <source>Al-Qur'an</source>
        <translation>The Quran</translation>
    </message>
    <message id="poster.notfit">
        <source>Ayat ini terlalu panjang untuk ukuran ini.</source>
        <translation>This ayah is too long for this size.</translation>
    </message>
    <message id="poster.page.indicator">
        <source>%1 / %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message id="poster.page.next">
        <source>Halaman berikutnya</source>
        <translation>Next page</translation>
    </message>
    <message id="poster.page.previous">
        <source>Halaman sebelumnya</source>
        <translation>Previous page</translation>
    </message>
    <message id="poster.parts.hint">
        <source>Ayat ini dibagi menjadi %1 gambar</source>
        <translation>This ayah is split into %1 images</translation>
    </message>
    <message id="poster.save">
        <source>Simpan</source>
        <translation>Save</translation>
    </message>
    <message id="poster.save.name">
        <source>Nama berkas</source>
        <translation>File name</translation>
    </message>
    <message id="poster.save.folder.message">
        <source>Pilih folder untuk menyimpan semua gambar</source>
        <translation>Choose a folder for all the images</translation>
    </message>
    <message id="poster.save.folder.prompt">
        <source>Simpan di sini</source>
        <translation>Save here</translation>
    </message>
    <message id="poster.share">
        <source>Bagikan</source>
        <translation>Share</translation>
    </message>
    <message id="poster.share.copy">
        <source>Salin gambar</source>
        <translation>Copy image</translation>
    </message>
    <message id="poster.share.save">
        <source>Simpan sebagai PNG…</source>
        <translation>Save as PNG…</translation>
    </message>
    <message id="poster.size.portrait">
        <source>Potret</source>
        <translation>Portrait</translation>
    </message>
    <message id="poster.size.square">
        <source>Persegi</source>
        <translation>Square</translation>
    </message>
    <message id="poster.size.story">
        <source>Story</source>
        <translation>Story</translation>
    </message>
    <message id="poster.size.title">
        <source>UKURAN</source>
        <translation>SIZE</translation>
    </message>
    <message id="poster.status.copied">
        <source>Tersalin</source>
        <translation>Copied</translation>
    </message>
    <message id="poster.status.failed">
        <source>Gagal membuat gambar</source>
        <translation>The image could not be made</translation>
    </message>
    <message id="poster.status.saved">
        <source>Tersimpan</source>
        <translation>Saved</translation>
    </message>
    <message id="poster.subtitle">
        <source>Buat gambar dari ayat ini</source>
        <translation>Make an image of this ayah</translation>
    </message>
    <message id="poster.title">
        <source>Bagikan ayat</source>
        <translation>Share ayah</translation>
    </message>
    <message id="poster.translation.unavailable">
        <source>Terjemahan tidak tersedia untuk ayat ini.</source>
        <translation>No translation is available for this ayah.</translation>
    </message>
</context>
</TS>
