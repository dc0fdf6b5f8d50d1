<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="commandLine.usage">
        <source>Pemakaian: %1 [TAUTAN | AKSI]</source>
        <translation>الاستخدام: %1 [رابط | إجراء]</translation>
    </message>
    <message id="commandLine.summary">
        <source>Membuka pembaca Al-Qur'an, atau meneruskan tautan atau aksi ke pembaca yang sudah berjalan.</source>
        <translation>يفتح قارئ القرآن، أو يسلّم الرابط أو الإجراء إلى القارئ الذي يعمل بالفعل.</translation>
    </message>
    <message id="commandLine.link">
        <source>membuka tautan tarvilo:, misalnya tarvilo://ayah/2/255</source>
        <translation>يفتح رابط tarvilo:، مثل tarvilo://ayah/2/255</translation>
    </message>
    <message id="commandLine.continueReading">
        <source>melanjutkan bacaan dari posisi terakhir</source>
        <translation>يتابع القراءة من حيث توقفت</translation>
    </message>
    <message id="commandLine.openAyah">
        <source>menanyakan ayat yang ingin dibuka, lalu membukanya</source>
        <translation>يسأل عن الآية المراد فتحها ثم يفتحها</translation>
    </message>
    <message id="commandLine.help">
        <source>menampilkan bantuan ini</source>
        <translation>يعرض هذه المساعدة</translation>
    </message>
    <message id="commandLine.version">
        <source>menampilkan versi</source>
        <translation>يعرض الإصدار</translation>
    </message>
    <message id="commandLine.qtOptions">
        <source>Opsi standar Qt (misalnya -platform atau -style) diteruskan ke Qt.</source>
        <translation>تُمرَّر خيارات Qt القياسية (مثل -platform أو -style) إلى Qt.</translation>
    </message>
    <message id="commandLine.error.unknownOption">
        <source>opsi tidak dikenal “%1”</source>
        <translation>خيار غير معروف “%1”</translation>
    </message>
    <message id="commandLine.error.missingValue">
        <source>opsi “%1” memerlukan nilai</source>
        <translation>الخيار “%1” يحتاج إلى قيمة</translation>
    </message>
    <message id="commandLine.error.notALink">
        <source>“%1” bukan tautan tarvilo: dan bukan opsi</source>
        <translation>“%1” ليس رابط tarvilo: ولا خيارًا</translation>
    </message>
    <message id="commandLine.error.invalidLink">
        <source>“%1” bukan tautan tarvilo: yang sah</source>
        <translation>“%1” ليس رابط tarvilo: صالحًا</translation>
    </message>
    <message id="commandLine.error.notText">
        <source>argumen ke-%1 bukan teks UTF-8</source>
        <translation>الوسيط رقم %1 ليس نصًا بترميز UTF-8</translation>
    </message>
    <message id="commandLine.error.secondRequest">
        <source>“%1” adalah tautan atau aksi kedua: berikan satu saja</source>
        <translation>“%1” رابط أو إجراء ثانٍ: أعطِ واحدًا فقط</translation>
    </message>
    <message id="commandLine.error.hint">
        <source>Jalankan “%1 --help” untuk melihat bentuk yang diterima.</source>
        <translation>شغّل “%1 --help” لرؤية الصيغ المقبولة.</translation>
    </message>
</context>
</TS>
