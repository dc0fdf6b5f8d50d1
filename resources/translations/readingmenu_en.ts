<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="aa.title">
        <source>Tampilan bacaan</source>
        <translation>Reading view</translation>
    </message>
    <message id="aa.theme">
        <source>Tema</source>
        <translation>Theme</translation>
    </message>
    <message id="aa.theme.light">
        <source>Terang</source>
        <translation>Light</translation>
    </message>
    <message id="aa.theme.sepia">
        <source>Sepia</source>
        <translation>Sepia</translation>
    </message>
    <message id="aa.theme.dark">
        <source>Gelap</source>
        <translation>Dark</translation>
    </message>
    <message id="aa.fontSize">
        <source>Ukuran huruf</source>
        <translation>Text size</translation>
    </message>
    <message id="aa.fontSize.value">
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message id="aa.fontSize.decrease">
        <source>Perkecil huruf</source>
        <translation>Smaller text</translation>
    </message>
    <message id="aa.fontSize.increase">
        <source>Perbesar huruf</source>
        <translation>Larger text</translation>
    </message>
    <message id="aa.readingMode">
        <source>Cara membaca</source>
        <translation>Reading mode</translation>
    </message>
    <message id="aa.readingMode.mushaf">
        <source>Halaman mushaf</source>
        <translation>Mushaf pages</translation>
    </message>
    <message id="aa.readingMode.ayah">
        <source>Per ayat</source>
        <translation>Verse by verse</translation>
    </message>
    <message id="aa.pageMode">
        <source>Tampilan halaman</source>
        <translation>Page display</translation>
    </message>
    <message id="aa.pageMode.automatic">
        <source>Otomatis</source>
        <translation>Automatic</translation>
    </message>
    <message id="aa.pageMode.single">
        <source>Satu halaman</source>
        <translation>One page</translation>
    </message>
    <message id="aa.pageMode.double">
        <source>Dua halaman</source>
        <translation>Two pages</translation>
    </message>
    <message id="aa.mushaf">
        <source>Mushaf</source>
        <translation>Mushaf</translation>
    </message>
    <message id="aa.mushaf.madinah1405">
        <source>Madinah 1405 H</source>
        <translation>Madinah 1405 AH</translation>
    </message>
    <message id="aa.mushaf.madinah1441">
        <source>Madinah 1441 H</source>
        <translation>Madinah 1441 AH</translation>
    </message>
    <message id="aa.mushaf.indopak15">
        <source>IndoPak 15 baris</source>
        <translation>IndoPak 15 lines</translation>
    </message>
    <message id="aa.mushaf.unavailable">
        <source>Data belum terpasang</source>
        <translation>Data not installed</translation>
    </message>
    <message id="aa.translation">
        <source>Terjemahan saat ayat diketuk</source>
        <translation>Translation on verse tap</translation>
    </message>
    <message id="aa.translation.hint">
        <source>Memilih ayat juga membuka terjemahannya</source>
        <translation>Choosing a verse also opens its translation</translation>
    </message>
    <message id="aa.memorization">
        <source>Mode hafalan</source>
        <translation>Memorization mode</translation>
    </message>
    <message id="aa.memorization.hint">
        <source>Tutup baris ayat dan buka satu per satu</source>
        <translation>Cover the verse lines and uncover them one by one</translation>
    </message>
    <message id="aa.tajweed">
        <source>Warna tajwid</source>
        <translation>Tajweed colours</translation>
    </message>
    <message id="aa.tajweed.hint">
        <source>Warnai huruf menurut hukum tajwid</source>
        <translation>Colour letters by their tajweed rule</translation>
    </message>
    <message id="aa.tajweed.unavailable">
        <source>Data tajwid belum tersedia untuk mushaf ini</source>
        <translation>No tajweed data for this mushaf yet</translation>
    </message>
    <message id="aa.tajweed.fontPalette">
        <source>Warna tajwid dari huruf mushaf ini</source>
        <translation>Tajweed colours come with this mushaf's lettering</translation>
    </message>
    <message id="aa.tajweed.unsupported">
        <source>Mushaf ini tidak dapat diwarnai tajwid</source>
        <translation>This mushaf cannot show tajweed colours</translation>
    </message>
</context>
</TS>
