#include "platform/base/Font.h"
#include <QFontDatabase>
#include <QHash>
#include <cmath>

namespace {

const QHash<QString, QString> &StandIns()
{
    static const QHash<QString, QString> standIns{
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
    };
    return standIns;
}

// A classic face is asked for by its installed stand-in's own name: asked for
// by a name it lacks, the font database searches all its fallbacks first.
QString InstalledFamily(const QString &name)
{
    static QHash<QString, QString> resolved;
    const auto known = resolved.constFind(name);
    if (known != resolved.constEnd())
        return *known;
    const QString standIn = StandIns().value(name);
    // families() lists what is installed without resolving aliases, which
    // hasFamily() would, at the cost of a fontconfig substitution.
    const QString family = !standIn.isEmpty() && QFontDatabase::families().contains(standIn) ? standIn : name;
    resolved.insert(name, family);
    return family;
}

} // namespace

QFont TFont::ToQFont() const
{
    QFont font(InstalledFamily(Name));
    font.setPixelSize(static_cast<int>(std::lround(Size * 96.0 / 72.0)));
    font.setBold(Bold);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

void InstallFontSubstitutions()
{
    for (auto standIn = StandIns().cbegin(); standIn != StandIns().cend(); ++standIn)
        QFont::insertSubstitution(standIn.key(), standIn.value());
}
