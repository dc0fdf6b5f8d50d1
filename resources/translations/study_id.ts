<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id_ID" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="tadabbur.title">
        <source>Tadabbur</source>
        <translation>Tadabbur</translation>
    </message>
    <message id="tadabbur.close">
        <source>Tutup panel tadabbur</source>
        <translation>Tutup panel tadabbur</translation>
    </message>
    <message id="tadabbur.tab.tafsir">
        <source>Tafsir</source>
        <translation>Tafsir</translation>
    </message>
    <message id="tadabbur.tab.related">
        <source>Terkait</source>
        <translation>Terkait</translation>
    </message>
    <message id="tadabbur.tab.notes">
        <source>Catatan</source>
        <translation>Catatan</translation>
    </message>
    <message id="tadabbur.tafsir.translation">
        <source>Terjemahan</source>
        <translation>Terjemahan</translation>
    </message>
    <message id="tadabbur.tafsir.book">
        <source>Kitab tafsir</source>
        <translation>Kitab tafsir</translation>
    </message>
    <message id="tadabbur.tafsir.range">
        <source>Penjelasan untuk %1</source>
        <translation>Penjelasan untuk %1</translation>
    </message>
    <message id="tadabbur.tafsir.attribution">
        <source>Sumber: %1</source>
        <translation>Sumber: %1</translation>
    </message>
    <message id="tadabbur.tafsir.noPassage">
        <source>%1 tidak memuat penjelasan untuk ayat ini.</source>
        <translation>%1 tidak memuat penjelasan untuk ayat ini.</translation>
    </message>
    <message id="tadabbur.tafsir.notInstalled.title">
        <source>Tafsir belum terpasang</source>
        <translation>Tafsir belum terpasang</translation>
    </message>
    <message id="tadabbur.tafsir.notInstalled.body">
        <source>Data tafsir tidak ditemukan di perangkat ini. Pasang data kajian lewat pengaturan.</source>
        <translation>Data tafsir tidak ditemukan di perangkat ini. Pasang data kajian lewat pengaturan.</translation>
    </message>
    <message id="surahinfo.missing.action">
        <source>Buka pengaturan</source>
        <translation>Buka pengaturan</translation>
    </message>
    <message id="tafsir.expand">
        <source>Baca tafsir dalam tampilan lebar</source>
        <translation>Baca tafsir dalam tampilan lebar</translation>
    </message>
    <message id="tafsir.wide.label">
        <source>Tafsir tampilan lebar</source>
        <translation>Tafsir tampilan lebar</translation>
    </message>
    <message id="tadabbur.theme.heading">
        <source>Tema yang sama</source>
        <translation>Tema yang sama</translation>
    </message>
    <message id="tadabbur.theme.notInstalled">
        <source>Data tema dan topik belum terpasang.</source>
        <translation>Data tema dan topik belum terpasang.</translation>
    </message>
    <message id="tadabbur.theme.empty">
        <source>Ayat ini belum masuk tema atau topik mana pun.</source>
        <translation>Ayat ini belum masuk tema atau topik mana pun.</translation>
    </message>
    <message id="tadabbur.theme.themes">
        <source>Tema</source>
        <translation>Tema</translation>
    </message>
    <message id="tadabbur.theme.topics">
        <source>Topik</source>
        <translation>Topik</translation>
    </message>
    <message id="tadabbur.theme.note">
        <source>Tema mengelompokkan ayat-ayat yang berurutan; topik menghimpun ayat dari seluruh mushaf.</source>
        <translation>Tema mengelompokkan ayat-ayat yang berurutan; topik menghimpun ayat dari seluruh mushaf.</translation>
    </message>
    <message id="tadabbur.theme.attribution">
        <source>Sumber tema dan topik: Quranic Universal Library</source>
        <translation>Sumber tema dan topik: Quranic Universal Library</translation>
    </message>
    <message id="tadabbur.theme.showAll">
        <source>Tampilkan semua %1 topik</source>
        <translation>Tampilkan semua %1 topik</translation>
    </message>
    <message id="tadabbur.theme.showLess">
        <source>Tampilkan lebih sedikit</source>
        <translation>Tampilkan lebih sedikit</translation>
    </message>
    <message id="tadabbur.theme.back">
        <source>Kembali</source>
        <translation>Kembali</translation>
    </message>
    <message id="tadabbur.theme.ayahs">
        <source>%1 ayat</source>
        <translation>%1 ayat</translation>
    </message>
    <message id="tadabbur.theme.topicEmpty">
        <source>Topik ini belum memuat ayat.</source>
        <translation>Topik ini belum memuat ayat.</translation>
    </message>
    <message id="tadabbur.similar.heading">
        <source>Ayat serupa</source>
        <translation>Ayat serupa</translation>
    </message>
    <message id="tadabbur.similar.empty">
        <source>Tidak ada ayat yang serupa dengan ayat ini.</source>
        <translation>Tidak ada ayat yang serupa dengan ayat ini.</translation>
    </message>
    <message id="tadabbur.similar.attribution">
        <source>Sumber ayat serupa: Quranic Universal Library</source>
        <translation>Sumber ayat serupa: Quranic Universal Library</translation>
    </message>
    <message id="tadabbur.similar.words">
        <source>%1 kata sama</source>
        <translation>%1 kata sama</translation>
    </message>
    <message id="tadabbur.similar.notInstalled.title">
        <source>Data kajian belum terpasang</source>
        <translation>Data kajian belum terpasang</translation>
    </message>
    <message id="tadabbur.similar.notInstalled.body">
        <source>Ayat serupa, tema dan topik muncul di sini setelah data kajian terpasang.</source>
        <translation>Ayat serupa, tema dan topik muncul di sini setelah data kajian terpasang.</translation>
    </message>
    <message id="tadabbur.link.open">
        <source>Buka %1</source>
        <translation>Buka %1</translation>
    </message>
    <message id="tadabbur.notes.heading">
        <source>Catatan saya</source>
        <translation>Catatan saya</translation>
    </message>
    <message id="tadabbur.notes.editor.label">
        <source>Catatan untuk ayat ini</source>
        <translation>Catatan untuk ayat ini</translation>
    </message>
    <message id="tadabbur.notes.placeholder">
        <source>Tulis renungan Anda tentang ayat ini…</source>
        <translation>Tulis renungan Anda tentang ayat ini…</translation>
    </message>
    <message id="tadabbur.notes.unsaved">
        <source>Belum tersimpan: pustaka Anda sedang dipakai program lain. Tarvilo terus mencoba menyimpannya.</source>
        <translation>Belum tersimpan: pustaka Anda sedang dipakai program lain. Tarvilo terus mencoba menyimpannya.</translation>
    </message>
    <message id="tadabbur.notes.limit">
        <source>Sebuah catatan memuat paling banyak %1 karakter.</source>
        <translation>Sebuah catatan memuat paling banyak %1 karakter.</translation>
    </message>
    <message id="tadabbur.notes.tooLong">
        <source>Catatan ini lebih dari %1 karakter, jadi ditampilkan terpotong dan tidak bisa diubah di sini. Tag dan tautannya tetap bisa diubah.</source>
        <translation>Catatan ini lebih dari %1 karakter, jadi ditampilkan terpotong dan tidak bisa diubah di sini. Tag dan tautannya tetap bisa diubah.</translation>
    </message>
    <message id="tadabbur.tag.add">
        <source>+ Tag</source>
        <translation>+ Tag</translation>
    </message>
    <message id="tadabbur.tag.placeholder">
        <source>Tag baru</source>
        <translation>Tag baru</translation>
    </message>
    <message id="tadabbur.tag.remove">
        <source>Hapus tag %1</source>
        <translation>Hapus tag %1</translation>
    </message>
    <message id="tadabbur.link.add">
        <source>+ Tautan ayat</source>
        <translation>+ Tautan ayat</translation>
    </message>
    <message id="tadabbur.link.placeholder">
        <source>Mis. 2:255</source>
        <translation>Mis. 2:255</translation>
    </message>
    <message id="tadabbur.link.remove">
        <source>Hapus tautan ke %1</source>
        <translation>Hapus tautan ke %1</translation>
    </message>
    <message id="tadabbur.link.error.invalid">
        <source>Rujukan tidak dikenali. Tulis surah dan ayat, misalnya 2:255.</source>
        <translation>Rujukan tidak dikenali. Tulis surah dan ayat, misalnya 2:255.</translation>
    </message>
    <message id="tadabbur.link.error.needsAyah">
        <source>Sertakan nomor ayat, misalnya Al-Baqarah 255.</source>
        <translation>Sertakan nomor ayat, misalnya Al-Baqarah 255.</translation>
    </message>
    <message id="tadabbur.link.error.same">
        <source>Catatan ini sudah milik ayat tersebut.</source>
        <translation>Catatan ini sudah milik ayat tersebut.</translation>
    </message>
    <message id="tadabbur.link.error.duplicate">
        <source>Ayat itu sudah ditautkan.</source>
        <translation>Ayat itu sudah ditautkan.</translation>
    </message>
    <message id="surahinfo.label">
        <source>Informasi surah</source>
        <translation>Informasi surah</translation>
    </message>
    <message id="surahinfo.missing.title">
        <source>Informasi surah belum tersedia</source>
        <translation>Informasi surah belum tersedia</translation>
    </message>
    <message id="surahinfo.missing.bundled">
        <source>Pengantar surah ini belum terpasang di perangkat ini.</source>
        <translation>Pengantar surah ini belum terpasang di perangkat ini.</translation>
    </message>
    <message id="surahinfo.attribution">
        <source>Sumber pengantar surah: Quranic Universal Library</source>
        <translation>Sumber pengantar surah: Quranic Universal Library</translation>
    </message>
    <message id="surahinfo.number">
        <source>Surah ke-%1</source>
        <translation>Surah ke-%1</translation>
    </message>
    <message id="surahinfo.verses">
        <source>%1 ayat</source>
        <translation>%1 ayat</translation>
    </message>
    <message id="surahinfo.revelation.makkah">
        <source>Makkiyah</source>
        <translation>Makkiyah</translation>
    </message>
    <message id="surahinfo.revelation.madinah">
        <source>Madaniyah</source>
        <translation>Madaniyah</translation>
    </message>
    <message id="surahinfo.page">
        <source>Halaman %1</source>
        <translation>Halaman %1</translation>
    </message>
    <message id="surahinfo.language.noteId">
        <source>Pengantar ini tersedia dalam bahasa Indonesia.</source>
        <translation>Pengantar ini tersedia dalam bahasa Indonesia.</translation>
    </message>
    <message id="surahinfo.language.noteEn">
        <source>Pengantar ini tersedia dalam bahasa Inggris.</source>
        <translation>Pengantar ini tersedia dalam bahasa Inggris.</translation>
    </message>
</context>
</TS>
