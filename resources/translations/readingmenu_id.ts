<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id_ID" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="aa.title">
        <source>Tampilan bacaan</source>
        <translation>Tampilan bacaan</translation>
    </message>
    <message id="aa.theme">
        <source>Tema</source>
        <translation>Tema</translation>
    </message>
    <message id="aa.theme.light">
        <source>Terang</source>
        <translation>Terang</translation>
    </message>
    <message id="aa.theme.sepia">
        <source>Sepia</source>
        <translation>Sepia</translation>
    </message>
    <message id="aa.theme.dark">
        <source>Gelap</source>
        <translation>Gelap</translation>
    </message>
    <message id="aa.fontSize">
        <source>Ukuran huruf</source>
        <translation>Ukuran huruf</translation>
    </message>
    <message id="aa.fontSize.value">
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message id="aa.fontSize.decrease">
        <source>Perkecil teks</source>
        <translation>Perkecil teks</translation>
    </message>
    <message id="aa.fontSize.increase">
        <source>Perbesar teks</source>
        <translation>Perbesar teks</translation>
    </message>
    <message id="aa.readingMode">
        <source>Cara membaca</source>
        <translation>Cara membaca</translation>
    </message>
    <message id="aa.readingMode.mushaf">
        <source>Halaman mushaf</source>
        <translation>Halaman mushaf</translation>
    </message>
    <message id="aa.readingMode.ayah">
        <source>Per ayat</source>
        <translation>Per ayat</translation>
    </message>
    <message id="aa.pageMode">
        <source>Tampilan halaman</source>
        <translation>Tampilan halaman</translation>
    </message>
    <message id="aa.pageMode.automatic">
        <source>Otomatis</source>
        <translation>Otomatis</translation>
    </message>
    <message id="aa.pageMode.single">
        <source>Satu halaman</source>
        <translation>Satu halaman</translation>
    </message>
    <message id="aa.pageMode.double">
        <source>Dua halaman</source>
        <translation>Dua halaman</translation>
    </message>
    <message id="aa.mushaf">
        <source>Mushaf</source>
        <translation>Mushaf</translation>
    </message>
    <message id="aa.mushaf.madinah1405">
        <source>Madinah 1405 H</source>
        <translation>Madinah 1405 H</translation>
    </message>
    <message id="aa.mushaf.madinah1441">
        <source>Madinah 1441 H</source>
        <translation>Madinah 1441 H</translation>
    </message>
    <message id="aa.mushaf.indopak15">
        <source>IndoPak 15 baris</source>
        <translation>IndoPak 15 baris</translation>
    </message>
    <message id="aa.mushaf.unavailable">
        <source>Data belum terpasang</source>
        <translation>Data belum terpasang</translation>
    </message>
    <message id="aa.translation">
        <source>Terjemahan saat ayat diketuk</source>
        <translation>Terjemahan saat ayat diketuk</translation>
    </message>
    <message id="aa.translation.hint">
        <source>Memilih ayat juga membuka terjemahannya</source>
        <translation>Memilih ayat juga membuka terjemahannya</translation>
    </message>
    <message id="aa.memorization">
        <source>Mode hafalan</source>
        <translation>Mode hafalan</translation>
    </message>
    <message id="aa.memorization.hint">
        <source>Tutup baris ayat dan buka satu per satu</source>
        <translation>Tutup baris ayat dan buka satu per satu</translation>
    </message>
    <message id="aa.tajweed">
        <source>Warna tajwid</source>
        <translation>Warna tajwid</translation>
    </message>
    <message id="aa.tajweed.hint">
        <source>Warnai huruf menurut hukum tajwid</source>
        <translation>Warnai huruf menurut hukum tajwid</translation>
    </message>
    <message id="aa.tajweed.unavailable">
        <source>Data tajwid belum tersedia untuk mushaf ini</source>
        <translation>Data tajwid belum tersedia untuk mushaf ini</translation>
    </message>
    <message id="aa.tajweed.fontPalette">
        <source>Warna tajwid dari huruf mushaf ini</source>
        <translation>Warna tajwid dari huruf mushaf ini</translation>
    </message>
    <message id="aa.tajweed.unsupported">
        <source>Mushaf ini tidak dapat diwarnai tajwid</source>
        <translation>Mushaf ini tidak dapat diwarnai tajwid</translation>
    </message>
    <message id="mushaf.download.offer">
        <source>Unduh · %1</source>
        <translation>Unduh · %1</translation>
    </message>
    <message id="mushaf.download.progress">
        <source>Mengunduh… %1%</source>
        <translation>Mengunduh… %1%</translation>
    </message>
    <message id="mushaf.download.verifying">
        <source>Memeriksa berkas…</source>
        <translation>Memeriksa berkas…</translation>
    </message>
    <message id="mushaf.download.installing">
        <source>Memasang…</source>
        <translation>Memasang…</translation>
    </message>
    <message id="mushaf.download.cancel">
        <source>Batal</source>
        <translation>Batal</translation>
    </message>
    <message id="mushaf.download.retry">
        <source>Coba lagi</source>
        <translation>Coba lagi</translation>
    </message>
    <message id="mushaf.download.start">
        <source>Unduh</source>
        <translation>Unduh</translation>
    </message>
    <message id="mushaf.download.resume">
        <source>Lanjutkan</source>
        <translation>Lanjutkan</translation>
    </message>
    <message id="mushaf.download.remove">
        <source>Hapus</source>
        <translation>Hapus</translation>
    </message>
    <message id="mushaf.download.error.gone">
        <source>Berkas mushaf ini tidak lagi tersedia di server.</source>
        <translation>Berkas mushaf ini tidak lagi tersedia di server.</translation>
    </message>
    <message id="mushaf.download.error.network">
        <source>Unduhan terputus. Periksa koneksi lalu coba lagi.</source>
        <translation>Unduhan terputus. Periksa koneksi lalu coba lagi.</translation>
    </message>
    <message id="mushaf.download.error.checksum">
        <source>Berkas yang diunduh rusak atau tidak sesuai.</source>
        <translation>Berkas yang diunduh rusak atau tidak sesuai.</translation>
    </message>
    <message id="mushaf.download.error.disk">
        <source>Ruang penyimpanan kurang %1.</source>
        <translation>Ruang penyimpanan kurang %1.</translation>
    </message>
    <message id="mushaf.download.error.storage">
        <source>Mushaf tidak dapat dipasang.</source>
        <translation>Mushaf tidak dapat dipasang.</translation>
    </message>
    <message id="mushaf.download.error.reference">
        <source>Data Al-Qur'an bawaan tidak dapat diperiksa.</source>
        <translation>Data Al-Qur'an bawaan tidak dapat diperiksa.</translation>
    </message>
    <message id="mushaf.remove.error">
        <source>Mushaf tidak dapat dihapus.</source>
        <translation>Mushaf tidak dapat dihapus.</translation>
    </message>
    <message id="mushaf.remove.retry">
        <source>Hapus lagi</source>
        <translation>Hapus lagi</translation>
    </message>
    <message id="mushaf.discard.confirm.title">
        <source>Hapus unduhan yang belum selesai?</source>
        <translation>Hapus unduhan yang belum selesai?</translation>
    </message>
    <message id="mushaf.discard.confirm.message">
        <source>Bagian yang sudah diunduh akan dihapus.</source>
        <translation>Bagian yang sudah diunduh akan dihapus.</translation>
    </message>
    <message id="mushaf.remove.confirm.title">
        <source>Hapus %1?</source>
        <translation>Hapus %1?</translation>
    </message>
    <message id="mushaf.remove.confirm.message">
        <source>Mushaf ini dapat diunduh lagi kapan saja.</source>
        <translation>Mushaf ini dapat diunduh lagi kapan saja.</translation>
    </message>
    <message id="mushaf.download.notInThisBuild">
        <source>Tidak tersedia di build ini: sumber unduhan belum diatur</source>
        <translation>Tidak tersedia di build ini: sumber unduhan belum diatur</translation>
    </message>
</context>
</TS>
