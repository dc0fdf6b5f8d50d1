/*
 * Answers Qt's requests for accessible interfaces through one factory function. Two widget classes
 * are recognised by name, and other widgets by dynamic properties that the marking methods set.
 * Each marking method installs the factory first, so a mark works without a separate setup call. A
 * null answer leaves the object to Qt's other factories and defaults.
 */
#include "search/SearchAccessibility.h"

#include "design/components/TarviloAccessibleButton.h"
#include "design/components/TarviloAccessibleDecoration.h"
#include "search/SearchResultList.h"
#include "search/SearchResultListAccessible.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <mutex>

namespace tarvilo {

namespace {

constexpr const char* kSearchRoleProperty = "tarviloSearchAccessibleRole";
constexpr const char* kDecorationProperty = "tarviloSearchDecoration";

QAccessibleInterface* searchInterface(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    // The name is what justifies the static cast. Qt asks for the most derived class first and
    // then for its bases, so a subclass also matches here.
    if (className == QLatin1String("tarvilo::SearchResultList")) {
        return new SearchResultListAccessible(static_cast<SearchResultList*>(widget));
    }
    if (className == QLatin1String("tarvilo::SearchScopeButton")) {
        return new TarviloAccessibleButton(static_cast<QAbstractButton*>(widget));
    }
    // The marks are asked for once, at the widget's most derived class.
    if (className != QLatin1String(object->metaObject()->className())) {
        return nullptr;
    }
    // Tested before the role, so a widget carrying both marks is treated as a decoration.
    if (widget->property(kDecorationProperty).toBool()) {
        return new TarviloAccessibleDecoration(widget);
    }
    // Validity tells an unset property from a stored role whose number is 0.
    if (const QVariant role = widget->property(kSearchRoleProperty); role.isValid()) {
        return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
    }
    return nullptr;
}

} // namespace

void SearchAccessibility::install() {
    static std::once_flag once;
    // The guard makes repeated calls harmless, including calls from different threads.
    std::call_once(once, [] { QAccessible::installFactory(&searchInterface); });
}

void SearchAccessibility::markDialog(QWidget& widget) {
    install();
    widget.setProperty(kSearchRoleProperty, int(QAccessible::Dialog));
}

void SearchAccessibility::markGrouping(QWidget& widget) {
    install();
    widget.setProperty(kSearchRoleProperty, int(QAccessible::Grouping));
}

void SearchAccessibility::markDecoration(QWidget& widget) {
    install();
    widget.setProperty(kDecorationProperty, true);
}

} // namespace tarvilo
