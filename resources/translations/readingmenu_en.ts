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
        <source>Perkecil teks</source>
        <translation>Smaller text</translation>
    </message>
    <message id="aa.fontSize.increase">
        <source>Perbesar teks</source>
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
    <message id="mushaf.download.offer">
        <source>Unduh · %1</source>
        <translation>Download · %1</translation>
    </message>
    <message id="mushaf.download.progress">
        <source>Mengunduh… %1%</source>
        <translation>Downloading… %1%</translation>
    </message>
    <message id="mushaf.download.verifying">
        <source>Memeriksa berkas…</source>
        <translation>Checking files…</translation>
    </message>
    <message id="mushaf.download.installing">
        <source>Memasang…</source>
        <translation>Installing…</translation>
    </message>
    <message id="mushaf.download.cancel">
        <source>Batal</source>
        <translation>Cancel</translation>
    </message>
    <message id="mushaf.download.retry">
        <source>Coba lagi</source>
        <translation>Try again</translation>
    </message>
    <message id="mushaf.download.start">
        <source>Unduh</source>
        <translation>Download</translation>
    </message>
    <message id="mushaf.download.resume">
        <source>Lanjutkan</source>
        <translation>Resume</translation>
    </message>
    <message id="mushaf.download.remove">
        <source>Hapus</source>
        <translation>Delete</translation>
    </message>
    <message id="mushaf.download.error.gone">
        <source>Berkas mushaf ini tidak lagi tersedia di server.</source>
        <translation>This mushaf's files are no longer available on the server.</translation>
    </message>
    <message id="mushaf.download.error.network">
        <source>Unduhan terputus. Periksa koneksi lalu coba lagi.</source>
        <translation>The download was interrupted. Check your connection and try again.</translation>
    </message>
    <message id="mushaf.download.error.checksum">
        <source>Berkas yang diunduh rusak atau tidak sesuai.</source>
        <translation>The downloaded files are damaged or do not match.</translation>
    </message>
    <message id="mushaf.download.error.disk">
        <source>Ruang penyimpanan kurang %1.</source>
        <translation>Not enough storage: %1 more is needed.</translation>
    </message>
    <message id="mushaf.download.error.storage">
        <source>Mushaf tidak dapat dipasang.</source>
        <translation>The mushaf could not be installed.</translation>
    </message>
    <message id="mushaf.download.error.reference">
        <source>Data Al-Qur'an bawaan tidak dapat diperiksa.</source>
        <translation>The built-in Quran data could not be verified.</translation>
    </message>
    <message id="mushaf.remove.error">
        <source>Mushaf tidak dapat dihapus.</source>
        <translation>The mushaf could not be deleted.</translation>
    </message>
    <message id="mushaf.remove.retry">
        <source>Hapus lagi</source>
        <translation>Delete again</translation>
    </message>
    <message id="mushaf.discard.confirm.title">
        <source>Hapus unduhan yang belum selesai?</source>
        <translation>Delete the unfinished download?</translation>
    </message>
    <message id="mushaf.discard.confirm.message">
        <source>Bagian yang sudah diunduh akan dihapus.</source>
        <translation>The parts already downloaded will be deleted.</translation>
    </message>
    <message id="mushaf.remove.confirm.title">
        <source>Hapus %1?</source>
        <translation>Delete %1?</translation>
    </message>
    <message id="mushaf.remove.confirm.message">
        <source>Mushaf ini dapat diunduh lagi kapan saja.</source>
        <translation>You can download this mushaf again at any time.</translation>
    </message>
    <message id="mushaf.download.notInThisBuild">
        <source>Tidak tersedia di build ini: sumber unduhan belum diatur</source>
        <translation>Not available in this build: no download source is set</translation>
    </message>
</context>
</TS>
