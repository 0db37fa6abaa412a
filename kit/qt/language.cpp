/*
 * Makes Qt's own texts and the file dialog speak Chinese (China), whatever the desktop's language.
 * speakchinese() sets that as the default locale and loads Qt's qtbase catalogue for it when the
 * file exists. It also adds a translator for the file-type names that catalogue leaves out. It
 * acts once, and only after an application object exists. chinesecolumns() puts a proxy over a
 * file dialog's model that writes sizes and dates in that locale, then widens the details view's
 * columns to fit them.
 */
#include "kit/qt/language.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QTreeView>

#include <algorithm>
#include <array>

namespace vantrel::qt {

namespace {

const QLocale chinese(QLocale::Chinese, QLocale::China);

// The file-type names of Qt's file model, which Qt's own catalogue does not translate.
class FileTypes : public QTranslator {
  public:
    using QTranslator::QTranslator;

    // Answers only in the QAbstractFileIconProvider context and only for the five sources listed.
    // Anything else gets an empty string, which Qt reads as no translation, so other translators
    // or the source text are used.
    QString translate(const char* context, const char* source, const char*, int) const override {
        struct Name {
            const char* source;
            const char* chinese;
        };
        static constexpr std::array<Name, 5> names{{{"Folder", "文件夹"},
                                                    {"Drive", "驱动器"},
                                                    {"Shortcut", "快捷方式"},
                                                    {"%1 File", "%1 文件"},
                                                    {"Unknown", "未知"}}};
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) {
            return {};
        }
        for (const Name& name : names) {
            if (qstrcmp(source, name.source) == 0) {
                return QString::fromUtf8(name.chinese);
            }
        }
        return {};
    }
    bool isEmpty() const override { return false; }
};

// Qt's file model writes sizes and dates in the desktop's language; these are the program's.
class ChineseColumns : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Replaces only the display text of the size and modified columns over a QFileSystemModel;
    // folders show no size. Other roles, columns and models pass through unchanged.
    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid()) {
            return QIdentityProxyModel::data(index, role);
        }
        const QModelIndex source = mapToSource(index);
        switch (index.column()) {
        case size:
            return files->isDir(source) ? QString()
                                        : chinese.formattedDataSize(files->size(source));
        case modified:
            return chinese.toString(files->lastModified(source), QLocale::ShortFormat);
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }

    // Columns of Qt's file model: 0 name, 1 size, 2 type, 3 date modified.
    static constexpr int size = 1;
    static constexpr int modified = 3;
};

} // namespace

void speakchinese() {
    // Guards against a second call installing the translators again.
    static bool spoken = false;
    if (spoken || !QCoreApplication::instance()) {
        return;
    }
    spoken = true;
    QLocale::setDefault(chinese);
    // Parented to the application, so it is deleted with it. It is installed only when a qtbase_
    // file for the locale loads from Qt's translations folder.
    auto* qt = new QTranslator(QCoreApplication::instance());
    if (qt->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt);
    }
    QCoreApplication::installTranslator(new FileTypes(QCoreApplication::instance()));
}

void chinesecolumns(QFileDialog& dialog) {
    dialog.setProxyModel(new ChineseColumns(&dialog));
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    // Without a child named treeView, only the proxy applies.
    if (!details) {
        return;
    }
    // Room for the longest texts each column shows, so none is cut to "…".
    const QFontMetrics metrics(details->font());
    const int padding = 2 * metrics.averageCharWidth() + 8;
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    // Sized for a four-digit size with its unit, as the locale writes it.
    header->resizeSection(ChineseColumns::size,
                          metrics.horizontalAdvance(chinese.formattedDataSize(1023 * 1024 * 1024)) +
                              padding);
    // Type names run to about eight characters ("纯文本文档", "可执行文件").
    header->resizeSection(2, metrics.horizontalAdvance(QString(8, QChar(u'文'))) + padding);
    header->resizeSection(ChineseColumns::modified,
                          metrics.horizontalAdvance(QStringLiteral("2026/12/31 23:59")) + padding);
    // The dialog is never smaller than 640 by 400, so the widened columns have room.
    dialog.resize(std::max(dialog.width(), 640), std::max(dialog.height(), 400));
}

} // namespace vantrel::qt
