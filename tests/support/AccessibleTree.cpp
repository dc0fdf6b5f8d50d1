/*
 * Reads the accessibility tree of a running program over D-Bus, to search it or print it. The free
 * functions build the AT-SPI calls and decode the replies; the methods send them and wait. A
 * search goes down level by level: the children of a whole level are requested together and then
 * described together, so a level costs two rounds of waiting, however many elements it has. A call
 * that fails shows up as an absent value, an empty result or an element left out. Nothing is
 * cached, so the program can change between two calls.
 */
#include "support/AccessibleTree.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>

namespace tarvilo::test {

namespace {

constexpr auto kAccessible = "org.a11y.atspi.Accessible";
constexpr auto kComponent = "org.a11y.atspi.Component";
constexpr auto kText = "org.a11y.atspi.Text";
constexpr auto kValue = "org.a11y.atspi.Value";
constexpr auto kProperties = "org.freedesktop.DBus.Properties";
/// The application object of every AT-SPI 2 program.
constexpr auto kRootPath = "/org/a11y/atspi/accessible/root";
/// How long one call may take; a program that does not answer within it counts as gone.
constexpr int kCallTimeoutMs = 10000;

// Bits of the AT-SPI state set (AtspiStateType).
constexpr int kStateChecked = 4;
constexpr int kStateEnabled = 8;
constexpr int kStateFocusable = 11;
constexpr int kStateFocused = 12;
constexpr int kStateSelected = 23;
constexpr int kStateShowing = 25;
constexpr int kStateVisible = 30;

QDBusMessage call(const AccessibleRef& ref, const char* interface, const char* method,
                  const QVariantList& arguments = {}) {
    QDBusMessage message = QDBusMessage::createMethodCall(ref.service, ref.path, QLatin1String(interface),
                                                          QLatin1String(method));
    message.setArguments(arguments);
    return message;
}

// Get replies with the value inside a D-Bus variant, so the answer has to go through unwrap(),
// unlike the answer of an ordinary method.
QDBusMessage property(const AccessibleRef& ref, const char* interface, const char* name) {
    return call(ref, kProperties, "Get", {QLatin1String(interface), QLatin1String(name)});
}

/// The first argument of a finished call, none when it failed.
std::optional<QVariant> firstArgument(QDBusPendingCall& pending) {
    // Blocks the calling thread until the reply is there or the call's timeout has passed. A
    // timeout arrives as an error message, so it ends as none like a refused call.
    pending.waitForFinished();
    const QDBusMessage reply = pending.reply();
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    return reply.arguments().front();
}

/// A property's value out of the variant it comes wrapped in.
QVariant unwrap(const QVariant& value) {
    if (value.canConvert<QDBusVariant>()) {
        return value.value<QDBusVariant>().variant();
    }
    return value;
}

// The state set arrives as an array of 32-bit words, the low one first. Words 0x42000100 and 0
// have bits 8, 25 and 30 set and so mean enabled, showing and visible.
AccessibleStates statesOf(const QVariant& value) {
    std::uint64_t bits = 0;
    const auto argument = value.value<QDBusArgument>();
    argument.beginArray();
    int word = 0;
    // More than two words are not read: a shift by 64 would be undefined.
    while (!argument.atEnd() && word < 2) {
        uint part = 0;
        argument >> part;
        // The word is widened before the shift, since shifting a 32-bit value by 32 is undefined.
        bits |= std::uint64_t(part) << (32 * word);
        ++word;
    }
    argument.endArray();
    const auto has = [bits](int bit) { return (bits >> bit) & 1U; };
    AccessibleStates states;
    states.showing = has(kStateShowing);
    states.visible = has(kStateVisible);
    states.focused = has(kStateFocused);
    states.focusable = has(kStateFocusable);
    states.selected = has(kStateSelected);
    states.checked = has(kStateChecked);
    states.enabled = has(kStateEnabled);
    return states;
}

// The reply is an array of pairs of bus name and object path. The bus name is taken from each pair
// and not from the parent. A QDBusArgument is read like a stream, so the begin and end calls must
// follow the order of the data.
std::vector<AccessibleRef> refsOf(const QVariant& value) {
    std::vector<AccessibleRef> refs;
    const auto argument = value.value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        AccessibleRef ref;
        QDBusObjectPath path;
        argument.beginStructure();
        argument >> ref.service >> path;
        argument.endStructure();
        ref.path = path.path();
        refs.push_back(std::move(ref));
    }
    argument.endArray();
    return refs;
}

QString statesText(const AccessibleStates& states) {
    QStringList names;
    const std::pair<bool, const char*> flags[] = {
        {states.showing, "showing"},     {states.visible, "visible"}, {states.enabled, "enabled"},
        {states.focusable, "focusable"}, {states.focused, "focused"}, {states.selected, "selected"},
        {states.checked, "checked"},
    };
    for (const auto& [on, name] : flags) {
        if (on) {
            names << QLatin1String(name);
        }
    }
    return names.join(u' ');
}

// An empty role or name matches anything, so an element without a name cannot be asked for by
// passing an empty one.
bool matches(const AccessibleNode& node, const QString& role, const QString& name) {
    return (role.isEmpty() || node.role == role) && (name.isEmpty() || node.name == name);
}

} // namespace

// Words the query for messages. Both texts go into one arg() call, so a name that itself contains
// %1 is not filled in again. The accept test and showingOnly are not mentioned in the result.
QString AccessibleQuery::describe() const {
    QString text = u"%1 '%2'"_qs.arg(role.isEmpty() ? u"any role"_qs : role, name);
    if (within) {
        text += u" under %1 '%2'"_qs.arg(within->first, within->second);
    }
    return text;
}

AccessibleTree::AccessibleTree(QDBusConnection bus, QString service)
    : bus_(std::move(bus)), service_(std::move(service)) {}

// Makes the reference without asking the bus, so it tells nothing about whether the program is
// running.
AccessibleRef AccessibleTree::root() const {
    return {service_, QLatin1String(kRootPath)};
}

// The result has one entry per reference at the same index, which childrenOf() needs to hand the
// children back to their parents. An element that did not answer leaves an empty entry instead of
// shortening the list.
std::vector<std::optional<AccessibleNode>>
AccessibleTree::describe(const std::vector<AccessibleRef>& refs) const {
    // Every question for every element goes out before the first answer is awaited.
    struct Pending {
        QDBusPendingCall role;
        QDBusPendingCall name;
        QDBusPendingCall states;
    };
    std::vector<Pending> pending;
    pending.reserve(refs.size());
    for (const AccessibleRef& ref : refs) {
        pending.push_back({bus_.asyncCall(call(ref, kAccessible, "GetRoleName"), kCallTimeoutMs),
                           bus_.asyncCall(property(ref, kAccessible, "Name"), kCallTimeoutMs),
                           bus_.asyncCall(call(ref, kAccessible, "GetState"), kCallTimeoutMs)});
    }
    std::vector<std::optional<AccessibleNode>> nodes(refs.size());
    for (std::size_t i = 0; i < refs.size(); ++i) {
        const std::optional<QVariant> role = firstArgument(pending[i].role);
        const std::optional<QVariant> name = firstArgument(pending[i].name);
        const std::optional<QVariant> states = firstArgument(pending[i].states);
        // Role and states are required, while a missing name becomes an empty one and keeps the
        // element.
        if (role && states) {
            nodes[i] = AccessibleNode{refs[i], role->toString(), name ? unwrap(*name).toString() : QString(),
                                      statesOf(*states)};
        }
    }
    return nodes;
}

// Gives one list per parent, in the order of the parents. A parent whose call fails gets an empty
// list, the same as one without children.
std::vector<std::vector<AccessibleNode>>
AccessibleTree::childrenOf(const std::vector<AccessibleRef>& parents) const {
    std::vector<QDBusPendingCall> pending;
    pending.reserve(parents.size());
    for (const AccessibleRef& parent : parents) {
        pending.push_back(bus_.asyncCall(call(parent, kAccessible, "GetChildren"), kCallTimeoutMs));
    }
    // All children of the level are described in one batch, then handed back per parent.
    std::vector<AccessibleRef> all;
    // Remembers where one parent's children end in the flat list. For parents with 2, 0 and 3
    // children the counts split five elements into the index ranges 0-1, none and 2-4.
    std::vector<std::size_t> counts;
    for (QDBusPendingCall& children : pending) {
        const std::optional<QVariant> value = firstArgument(children);
        const std::vector<AccessibleRef> refs = value ? refsOf(*value) : std::vector<AccessibleRef>{};
        counts.push_back(refs.size());
        all.insert(all.end(), refs.begin(), refs.end());
    }
    const std::vector<std::optional<AccessibleNode>> described = describe(all);
    std::vector<std::vector<AccessibleNode>> grouped(parents.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < parents.size(); ++i) {
        // The index runs on from parent to parent and also moves past elements that are gone;
        // otherwise later children would land under the wrong parent.
        for (const std::size_t end = next + counts[i]; next < end; ++next) {
            // An object that went away between the two reads is left out.
            if (described[next]) {
                grouped[i].push_back(*described[next]);
            }
        }
    }
    return grouped;
}

// The list has exactly one entry for one reference, so front() is valid even when the element did
// not answer.
std::optional<AccessibleNode> AccessibleTree::read(const AccessibleRef& ref) const {
    return describe({ref}).front();
}

std::vector<AccessibleNode> AccessibleTree::children(const AccessibleRef& ref) const {
    return childrenOf({ref}).front();
}

// Searches breadth first, so matches nearer the start come earlier in the result. The starting
// elements themselves are not tested, just what lies below them.
std::vector<AccessibleNode> AccessibleTree::findAll(const AccessibleQuery& query) const {
    std::vector<AccessibleRef> level{root()};
    if (query.within) {
        // The ancestors are found by the same search without a within of their own, so this
        // recurses once. Hidden ancestors are passed over when the query wants showing elements.
        AccessibleQuery ancestor;
        ancestor.role = query.within->first;
        ancestor.name = query.within->second;
        ancestor.showingOnly = query.showingOnly;
        // The root must not stay in the list, or the search would cover the whole program. If no
        // ancestor is found the list stays empty and so does the result.
        level.clear();
        for (const AccessibleNode& node : findAll(ancestor)) {
            level.push_back(node.ref);
        }
    }
    std::vector<AccessibleNode> found;
    while (!level.empty()) {
        std::vector<AccessibleRef> next;
        for (const std::vector<AccessibleNode>& siblings : childrenOf(level)) {
            for (const AccessibleNode& node : siblings) {
                // A hidden element is dropped along with everything below it, because it does not
                // enter the next level either.
                if (query.showingOnly && !node.states.showing) {
                    continue;
                }
                // The accept function runs last, so it is called just for elements whose role and
                // name already fit.
                if (matches(node, query.role, query.name) && (!query.accept || query.accept(node))) {
                    found.push_back(node);
                }
                // A match is searched further too, so a match nested inside another is also found.
                next.push_back(node.ref);
            }
        }
        level = std::move(next);
    }
    return found;
}

// Returns the first match in breadth-first order, one of those nearest the start. The full search
// runs even so.
std::optional<AccessibleNode> AccessibleTree::find(const AccessibleQuery& query) const {
    std::vector<AccessibleNode> found = findAll(query);
    if (found.empty()) {
        return std::nullopt;
    }
    return found.front();
}

// The coordinate type must go out as an unsigned integer, since D-Bus arguments are typed and a
// plain int would have another signature. A failed call gives an empty rectangle, which looks the
// same as an element at 0,0 without a size.
QRect AccessibleTree::extents(const AccessibleRef& ref) const {
    // Coordinate type 0: the screen.
    QDBusPendingCall pending = bus_.asyncCall(call(ref, kComponent, "GetExtents", {uint(0)}), kCallTimeoutMs);
    const std::optional<QVariant> value = firstArgument(pending);
    if (!value) {
        return {};
    }
    const auto argument = value->value<QDBusArgument>();
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // The four numbers come as one structure, which has to be opened before they can be read.
    argument.beginStructure();
    argument >> x >> y >> width >> height;
    argument.endStructure();
    return {x, y, width, height};
}

// Takes two calls: the length first, then the text from 0 to that length, so 5 characters ask for
// the range 0 to 5. None means that one of the calls failed, for instance because the element has
// no text interface; an existing but empty text gives an empty string.
std::optional<QString> AccessibleTree::text(const AccessibleRef& ref) const {
    QDBusPendingCall count = bus_.asyncCall(property(ref, kText, "CharacterCount"), kCallTimeoutMs);
    const std::optional<QVariant> characters = firstArgument(count);
    if (!characters) {
        return std::nullopt;
    }
    QDBusPendingCall pending =
        bus_.asyncCall(call(ref, kText, "GetText", {0, unwrap(*characters).toInt()}), kCallTimeoutMs);
    const std::optional<QVariant> value = firstArgument(pending);
    if (!value) {
        return std::nullopt;
    }
    return value->toString();
}

// None is kept apart from a value of 0, so a caller can tell an element without a value from one
// that stands at zero.
std::optional<double> AccessibleTree::value(const AccessibleRef& ref) const {
    QDBusPendingCall pending = bus_.asyncCall(property(ref, kValue, "CurrentValue"), kCallTimeoutMs);
    const std::optional<QVariant> value = firstArgument(pending);
    if (!value) {
        return std::nullopt;
    }
    return unwrap(*value).toDouble();
}

std::optional<QString> AccessibleTree::description(const AccessibleRef& ref) const {
    QDBusPendingCall pending = bus_.asyncCall(property(ref, kAccessible, "Description"), kCallTimeoutMs);
    const std::optional<QVariant> value = firstArgument(pending);
    if (!value) {
        return std::nullopt;
    }
    return unwrap(*value).toString();
}

// Writes the element and then, two spaces deeper, its children, depth first. Hidden elements are
// included, and position and description are asked for one element at a time, so this is slower
// than a search.
void AccessibleTree::dump(const AccessibleNode& node, int depth, QString& out) const {
    const QRect box = extents(node.ref);
    // A description (what a painted element shows, say) follows the name on the same line.
    const QString described = description(node.ref).value_or(QString()).replace(u'\n', u" | "_qs);
    const QString geometry = u"%1,%2 %3x%4"_qs.arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
    out += QString(depth * 2, u' ') +
           u"%1 '%2'%3 [%4] %5\n"_qs.arg(node.role, node.name,
                                         described.isEmpty() ? QString() : u" (%1)"_qs.arg(described),
                                         statesText(node.states), geometry);
    for (const AccessibleNode& child : children(node.ref)) {
        dump(child, depth + 1, out);
    }
}

// If the root does not answer, the result is a readable sentence and not an empty string, so a
// test log shows the reason.
QString AccessibleTree::dump() const {
    QString out;
    const std::optional<AccessibleNode> application = read(root());
    if (!application) {
        return u"(the program answers nothing on the accessibility bus)\n"_qs;
    }
    dump(*application, 0, out);
    return out;
}

} // namespace tarvilo::test
