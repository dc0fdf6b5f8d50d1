<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="aa.title">
        <source>Tampilan bacaan</source>
        <translation>عرض القراءة</translation>
    </message>
    <message id="aa.theme">
        <source>Tema</source>
        <translation>السمة</translation>
    </message>
    <message id="aa.theme.light">
        <source>Terang</source>
        <translation>فاتح</translation>
    </message>
    <message id="aa.theme.sepia">
        <source>Sepia</source>
        <translation>بني فاتح</translation>
    </message>
    <message id="aa.theme.dark">
        <source>Gelap</source>
        <translation>داكن</translation>
    </message>
    <message id="aa.fontSize">
        <source>Ukuran huruf</source>
        <translation>حجم الخط</translation>
    </message>
    <message id="aa.fontSize.value">
        <source>%1%</source>
        <translation>%1٪</translation>
    </message>
    <message id="aa.fontSize.decrease">
        <source>Perkecil teks</source>
        <translation>تصغير النص</translation>
    </message>
    <message id="aa.fontSize.increase">
        <source>Perbesar teks</source>
        <translation>تكبير النص</translation>
    </message>
    <message id="aa.readingMode">
        <source>Cara membaca</source>
        <translation>طريقة القراءة</translation>
    </message>
    <message id="aa.readingMode.mushaf">
        <source>Halaman mushaf</source>
        <translation>صفحات المصحف</translation>
    </message>
    <message id="aa.readingMode.ayah">
        <source>Per ayat</source>
        <translation>آية آية</translation>
    </message>
    <message id="aa.pageMode">
        <source>Tampilan halaman</source>
        <translation>عرض الصفحات</translation>
    </message>
    <message id="aa.pageMode.automatic">
        <source>Otomatis</source>
        <translation>تلقائي</translation>
    </message>
    <message id="aa.pageMode.single">
        <source>Satu halaman</source>
        <translation>صفحة واحدة</translation>
    </message>
    <message id="aa.pageMode.double">
        <source>Dua halaman</source>
        <translation>صفحتان</translation>
    </message>
    <message id="aa.mushaf">
        <source>Mushaf</source>
        <translation>المصحف</translation>
    </message>
    <message id="aa.mushaf.madinah1405">
        <source>Madinah 1405 H</source>
        <translation>المدينة ١٤٠٥ هـ</translation>
    </message>
    <message id="aa.mushaf.madinah1441">
        <source>Madinah 1441 H</source>
        <translation>المدينة ١٤٤١ هـ</translation>
    </message>
    <message id="aa.mushaf.indopak15">
        <source>IndoPak 15 baris</source>
        <translation>الهندي ١٥ سطرًا</translation>
    </message>
    <message id="aa.mushaf.unavailable">
        <source>Data belum terpasang</source>
        <translation>البيانات غير مثبتة</translation>
    </message>
    <message id="aa.translation">
        <source>Terjemahan saat ayat diketuk</source>
        <translation>الترجمة عند لمس الآية</translation>
    </message>
    <message id="aa.translation.hint">
        <source>Memilih ayat juga membuka terjemahannya</source>
        <translation>اختيار آية يفتح ترجمتها أيضًا</translation>
    </message>
    <message id="aa.memorization">
        <source>Mode hafalan</source>
        <translation>وضع الحفظ</translation>
    </message>
    <message id="aa.memorization.hint">
        <source>Tutup baris ayat dan buka satu per satu</source>
        <translation>غطِّ أسطر الآيات واكشفها سطرًا سطرًا</translation>
    </message>
    <message id="aa.tajweed">
        <source>Warna tajwid</source>
        <translation>ألوان التجويد</translation>
    </message>
    <message id="aa.tajweed.hint">
        <source>Warnai huruf menurut hukum tajwid</source>
        <translation>تلوين الحروف حسب أحكام التجويد</translation>
    </message>
    <message id="aa.tajweed.unavailable">
        <source>Data tajwid belum tersedia untuk mushaf ini</source>
        <translation>لا توجد بيانات تجويد لهذا المصحف بعد</translation>
    </message>
    <message id="aa.tajweed.fontPalette">
        <source>Warna tajwid dari huruf mushaf ini</source>
        <translation>ألوان التجويد من خط هذا المصحف</translation>
    </message>
    <message id="aa.tajweed.unsupported">
        <source>Mushaf ini tidak dapat diwarnai tajwid</source>
        <translation>لا يمكن تلوين هذا المصحف بالتجويد</translation>
    </message>
    <message id="mushaf.download.offer">
        <source>Unduh · %1</source>
        <translation>تنزيل · %1</translation>
    </message>
    <message id="mushaf.download.progress">
        <source>Mengunduh… %1%</source>
        <translation>جارٍ التنزيل… %1٪</translation>
    </message>
    <message id="mushaf.download.verifying">
        <source>Memeriksa berkas…</source>
        <translation>جارٍ فحص الملفات…</translation>
    </message>
    <message id="mushaf.download.installing">
        <source>Memasang…</source>
        <translation>جارٍ التثبيت…</translation>
    </message>
    <message id="mushaf.download.cancel">
        <source>Batal</source>
        <translation>إلغاء</translation>
    </message>
    <message id="mushaf.download.retry">
        <source>Coba lagi</source>
        <translation>إعادة المحاولة</translation>
    </message>
    <message id="mushaf.download.start">
        <source>Unduh</source>
        <translation>تنزيل</translation>
    </message>
    <message id="mushaf.download.resume">
        <source>Lanjutkan</source>
        <translation>استئناف</translation>
    </message>
    <message id="mushaf.download.remove">
        <source>Hapus</source>
        <translation>حذف</translation>
    </message>
    <message id="mushaf.download.error.gone">
        <source>Berkas mushaf ini tidak lagi tersedia di server.</source>
        <translation>لم تعد ملفات هذا المصحف متاحة على الخادم.</translation>
    </message>
    <message id="mushaf.download.error.network">
        <source>Unduhan terputus. Periksa koneksi lalu coba lagi.</source>
        <translation>انقطع التنزيل. تحقق من الاتصال ثم أعد المحاولة.</translation>
    </message>
    <message id="mushaf.download.error.checksum">
        <source>Berkas yang diunduh rusak atau tidak sesuai.</source>
        <translation>الملفات المنزّلة تالفة أو غير مطابقة.</translation>
    </message>
    <message id="mushaf.download.error.disk">
        <source>Ruang penyimpanan kurang %1.</source>
        <translation>مساحة التخزين غير كافية: يلزم %1 إضافية.</translation>
    </message>
    <message id="mushaf.download.error.storage">
        <source>Mushaf tidak dapat dipasang.</source>
        <translation>تعذّر تثبيت المصحف.</translation>
    </message>
    <message id="mushaf.download.error.reference">
        <source>Data Al-Qur'an bawaan tidak dapat diperiksa.</source>
        <translation>تعذّر التحقق من بيانات القرآن المضمّنة.</translation>
    </message>
    <message id="mushaf.remove.error">
        <source>Mushaf tidak dapat dihapus.</source>
        <translation>تعذّر حذف المصحف.</translation>
    </message>
    <message id="mushaf.remove.retry">
        <source>Hapus lagi</source>
        <translation>حذف مرة أخرى</translation>
    </message>
    <message id="mushaf.discard.confirm.title">
        <source>Hapus unduhan yang belum selesai?</source>
        <translation>حذف التنزيل غير المكتمل؟</translation>
    </message>
    <message id="mushaf.discard.confirm.message">
        <source>Bagian yang sudah diunduh akan dihapus.</source>
        <translation>ستُحذف الأجزاء التي نُزّلت.</translation>
    </message>
    <message id="mushaf.remove.confirm.title">
        <source>Hapus %1?</source>
        <translation>حذف %1؟</translation>
    </message>
    <message id="mushaf.remove.confirm.message">
        <source>Mushaf ini dapat diunduh lagi kapan saja.</source>
        <translation>يمكنك تنزيل هذا المصحف مرة أخرى في أي وقت.</translation>
    </message>
    <message id="mushaf.download.notInThisBuild">
        <source>Tidak tersedia di build ini: sumber unduhan belum diatur</source>
        <translation>غير متاح في هذا الإصدار: لم يُحدَّد مصدر للتنزيل</translation>
    </message>
</context>
</TS>
