#pragma once

#include <QDBusConnection>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace tarvilo::test {

/// Where one accessible object lives on the accessibility bus.
struct AccessibleRef {
    QString service;
    QString path;

    bool operator==(const AccessibleRef&) const = default;
};

/// The states of an accessible object that the end-to-end tests look at.
struct AccessibleStates {
    bool showing = false;
    bool visible = false;
    bool focused = false;
    bool focusable = false;
    bool selected = false;
    bool checked = false;
    bool enabled = false;

    bool operator==(const AccessibleStates&) const = default;
};

/// One accessible object as read in one pass: its role by its AT-SPI role name ("push button", "text",
/// "label", "frame", "panel", ...), its name and its states.
struct AccessibleNode {
    AccessibleRef ref;
    QString role;
    QString name;
    AccessibleStates states;

    bool operator==(const AccessibleNode&) const = default;
};

/// What to look for in the tree. Empty fields match anything; `within` names an ancestor (by role and
/// name) under which the element must lie; `showingOnly` skips elements (and whole subtrees) that do not
/// show, as a sighted user would.
struct AccessibleQuery {
    QString role;
    QString name;
    /// The ancestor's role and name; none searches the whole tree.
    std::optional<std::pair<QString, QString>> within;
    bool showingOnly = true;
    /// Further test on a candidate that matches role and name.
    std::function<bool(const AccessibleNode&)> accept;

    /// "role 'name' under role 'name'", for messages.
    QString describe() const;
};

/// The accessible tree of one running program, read over the accessibility bus (AT-SPI 2) with Qt D-Bus.
/// Every read goes to the program anew; nothing is cached. Each level of the tree is read with all its calls
/// in flight at once, so a walk costs about one round trip per level.
class AccessibleTree {
public:
    /// `bus` is a connection to the accessibility bus, `service` the program's name on it.
    AccessibleTree(QDBusConnection bus, QString service);

    const QString& service() const { return service_; }

    /// The application object; its children are the program's top-level windows.
    AccessibleRef root() const;

    /// The node of `ref` read now; none when the object is gone.
    std::optional<AccessibleNode> read(const AccessibleRef& ref) const;
    /// The children of `ref`, read now.
    std::vector<AccessibleNode> children(const AccessibleRef& ref) const;

    /// Every element that matches, in breadth-first order.
    std::vector<AccessibleNode> findAll(const AccessibleQuery& query) const;
    /// The first element that matches in breadth-first order.
    std::optional<AccessibleNode> find(const AccessibleQuery& query) const;

    /// The element's extents in screen coordinates; an empty rectangle when it has none.
    QRect extents(const AccessibleRef& ref) const;
    /// The element's whole text (its text interface); none when it has no text interface.
    std::optional<QString> text(const AccessibleRef& ref) const;
    /// The element's current value (its value interface); none when it has none.
    std::optional<double> value(const AccessibleRef& ref) const;
    /// The element's accessible description; none when the object is gone.
    std::optional<QString> description(const AccessibleRef& ref) const;

    /// The tree as indented lines "role 'name' (description) [states] x,y w×h", the description only where
    /// there is one, invisible subtrees included.
    QString dump() const;

private:
    /// The children of each parent, read level-wide.
    std::vector<std::vector<AccessibleNode>> childrenOf(const std::vector<AccessibleRef>& parents) const;
    /// Each ref's node, none for an object that is gone, in the order of `refs`.
    std::vector<std::optional<AccessibleNode>> describe(const std::vector<AccessibleRef>& refs) const;
    void dump(const AccessibleNode& node, int depth, QString& out) const;

    QDBusConnection bus_;
    QString service_;
};

} // namespace tarvilo::test
