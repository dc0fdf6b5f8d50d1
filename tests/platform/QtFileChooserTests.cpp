#include "platform/QtFileChooser.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace Qt::StringLiterals;

namespace {

/// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedVariable() {
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

/// The folder the file dialog that `open` shows opens in; the dialog is then cancelled. Empty when no dialog
/// came within the deadline.
QString openedFolder(const std::function<void()>& open) {
    QString folder;
    const QDeadlineTimer deadline(30000);
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            if (dialog == nullptr || !dialog->isVisible()) {
                continue;
            }
            if (folder.isEmpty()) {
                folder = dialog->directory().absolutePath();
            }
            dialog->reject();
        }
        if (deadline.hasExpired()) {
            poll.stop();
        }
    });
    poll.start();
    open();
    return folder;
}

TEST(QtFileChooserTest, BothPanelsOpenInThePicturesFolderElseAtHome) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString config = home.filePath(u".config"_s);
    ASSERT_TRUE(QDir().mkpath(config));
    const ScopedVariable homeVariable("HOME", QFile::encodeName(home.path()));
    const ScopedVariable configVariable("XDG_CONFIG_HOME", QFile::encodeName(config));
    // The program is started from elsewhere.
    const QString started = QDir::currentPath();

    struct Case {
        const char* name;
        /// The user's folder settings name this pictures folder (relative to home); none leaves them unset.
        std::optional<QString> named;
        /// The pictures folder that exists (relative to home); none when there is none.
        std::optional<QString> existing;
        QString expected;
    };
    const Case cases[] = {
        {"the usual pictures folder", std::nullopt, u"Pictures"_s, home.filePath(u"Pictures"_s)},
        {"the folder the user's settings name", u"Gambar"_s, u"Gambar"_s, home.filePath(u"Gambar"_s)},
        {"no pictures folder", std::nullopt, std::nullopt, home.path()},
        {"the named folder is missing", u"Gambar"_s, u"Pictures"_s, home.path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(home.filePath(u"Pictures"_s)).removeRecursively();
        QDir(home.filePath(u"Gambar"_s)).removeRecursively();
        QFile::remove(QDir(config).filePath(u"user-dirs.dirs"_s));
        if (c.named) {
            QFile dirs(QDir(config).filePath(u"user-dirs.dirs"_s));
            ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
            dirs.write("XDG_PICTURES_DIR=\"$HOME/" + c.named->toUtf8() + "\"\n");
        }
        if (c.existing) {
            ASSERT_TRUE(QDir(home.path()).mkpath(*c.existing));
        }
        EXPECT_EQ(QtFileChooser::startFolder(), c.expected);

        QtFileChooser chooser;
        EXPECT_EQ(openedFolder(
                      [&] { EXPECT_EQ(chooser.chooseSaveFile(u"QS-Al-Baqarah-255.png"_s), std::nullopt); }),
                  c.expected);
        EXPECT_EQ(openedFolder([&] { EXPECT_EQ(chooser.chooseFolder(u"m"_s, u"p"_s), std::nullopt); }),
                  c.expected);
        EXPECT_NE(c.expected, started);
    }
}

} // namespace
