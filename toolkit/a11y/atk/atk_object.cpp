// One GObject type per set of interfaces a provider answers, all delegating to the provider.
#include "toolkit/a11y/atk/atk_object.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

namespace tk::a11y::detail {
namespace {

// The AtkObject must stay the first member, because GObject and the casts here treat a pointer to
// one as a pointer to the other. The provider is not owned. Assistive technology may hold a
// reference to the object for longer than the provider lives, so Defunct clears the pointer.
struct KivAtkObject {
    AtkObject parent;
    Provider* provider;  // null once the provider is gone
};

struct KivAtkObjectClass {
    AtkObjectClass parent;
};

// Callbacks look up their provider here on each call and must cope with null, which means that the
// provider has gone while the object is still referenced.
Provider* P(gpointer object) {
    return ProviderOf(ATK_OBJECT(object));
}

// Holds one reference to each object, the one from g_object_new, until Defunct gives it up. The
// map is never destroyed, so it can still be used while static objects are torn down at exit.
std::unordered_map<Provider*, AtkObject*>& Objects() {
    static auto* objects = new std::unordered_map<Provider*, AtkObject*>();
    return *objects;
}

// ---- AtkObject ----

AtkRole ToAtk(Role role) {
    switch (role) {
        case Role::Application:
            return ATK_ROLE_APPLICATION;
        case Role::Frame:
            return ATK_ROLE_FRAME;
        case Role::TreeTable:
            return ATK_ROLE_TREE_TABLE;
        case Role::TableCell:
            return ATK_ROLE_TABLE_CELL;
        case Role::ColumnHeader:
            return ATK_ROLE_COLUMN_HEADER;
        case Role::PushButton:
            return ATK_ROLE_PUSH_BUTTON;
        case Role::ToggleButton:
            return ATK_ROLE_TOGGLE_BUTTON;
        case Role::CheckBox:
            return ATK_ROLE_CHECK_BOX;
        case Role::Image:
            return ATK_ROLE_IMAGE;
        case Role::ScrollBar:
            return ATK_ROLE_SCROLL_BAR;
        case Role::ScrollPane:
            return ATK_ROLE_SCROLL_PANE;
        case Role::Alert:
            return ATK_ROLE_ALERT;
        case Role::Label:
            return ATK_ROLE_LABEL;
        case Role::Text:
            return ATK_ROLE_TEXT;
        case Role::Filler:
            return ATK_ROLE_FILLER;
    }
    // Reached only for a value outside the cases. Without a default label, the compiler can warn
    // when a new Role has no case.
    return ATK_ROLE_UNKNOWN;
}

// Read in two ways: RefStateSet tests each row against a mask, and ToAtkState looks for one equal
// state. The array size is written out, so it has to grow with a new row.
constexpr std::array<std::pair<State, AtkStateType>, 21> StateTable{{
    {StateEnabled, ATK_STATE_ENABLED},
    {StateSensitive, ATK_STATE_SENSITIVE},
    {StateShowing, ATK_STATE_SHOWING},
    {StateVisible, ATK_STATE_VISIBLE},
    {StateFocusable, ATK_STATE_FOCUSABLE},
    {StateFocused, ATK_STATE_FOCUSED},
    {StateSelectable, ATK_STATE_SELECTABLE},
    {StateSelected, ATK_STATE_SELECTED},
    {StateExpandable, ATK_STATE_EXPANDABLE},
    {StateExpanded, ATK_STATE_EXPANDED},
    {StateCheckable, ATK_STATE_CHECKABLE},
    {StateChecked, ATK_STATE_CHECKED},
    {StateEditable, ATK_STATE_EDITABLE},
    {StateActive, ATK_STATE_ACTIVE},
    {StateManagesDescendants, ATK_STATE_MANAGES_DESCENDANTS},
    {StateMultiSelectable, ATK_STATE_MULTISELECTABLE},
    {StateTransient, ATK_STATE_TRANSIENT},
    {StateSingleLine, ATK_STATE_SINGLE_LINE},
    {StateHorizontal, ATK_STATE_HORIZONTAL},
    {StateVertical, ATK_STATE_VERTICAL},
    {StateModal, ATK_STATE_MODAL},
}};

}  // namespace

// Takes a single state, not a combination, since rows are compared for equality.
AtkStateType ToAtkState(State state) {
    for (const auto& [ours, theirs] : StateTable)
        if (ours == state) return theirs;
    return ATK_STATE_INVALID;
}

namespace {

// The returned string stays valid only until the next call for the same object, which frees it.
// Writing the field directly sends no change notification.
const gchar* GetName(AtkObject* object) {
    Provider* p = P(object);
    if (!p) return nullptr;
    // ATK hands the name out as a borrowed string: the object keeps the latest one.
    g_free(object->name);
    object->name = g_strdup(p->name().c_str());
    return object->name;
}

gint GetChildCount(AtkObject* object) {
    Provider* p = P(object);
    return p ? p->childCount() : 0;
}

// ObjectFor lends its object, but ATK's ref_child gives the caller a reference of its own, so one
// is added here. RefAt and RefSelection do the same.
AtkObject* RefChild(AtkObject* object, gint index) {
    Provider* p = P(object);
    AtkObject* child = p ? ObjectFor(p->child(index)) : nullptr;
    return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

gint GetIndexInParent(AtkObject* object) {
    Provider* p = P(object);
    return p ? p->indexInParent() : -1;
}

// Unlike ref_child, get_parent returns a borrowed object, so no reference is added.
AtkObject* GetParent(AtkObject* object) {
    Provider* p = P(object);
    return p ? ObjectFor(p->parent()) : nullptr;
}

AtkRole GetRole(AtkObject* object) {
    Provider* p = P(object);
    return p ? ToAtk(p->role()) : ATK_ROLE_INVALID;
}

// The caller owns the new set. Without a provider it holds DEFUNCT alone, which tells clients to
// drop the object.
AtkStateSet* RefStateSet(AtkObject* object) {
    AtkStateSet* set = atk_state_set_new();
    Provider* p = P(object);
    if (!p) {
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    const uint32_t states = p->states();
    for (const auto& [ours, theirs] : StateTable)
        if (states & ours) atk_state_set_add_state(set, theirs);
    return set;
}

// Runs for the base type only. GObject copies a parent's class structure into each derived class,
// so the types made by TypeFor inherit these functions without a class_init of their own.
void ClassInit(gpointer klass, gpointer) {
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_name = GetName;
    atk->get_n_children = GetChildCount;
    atk->ref_child = RefChild;
    atk->get_index_in_parent = GetIndexInParent;
    atk->get_parent = GetParent;
    atk->get_role = GetRole;
    atk->ref_state_set = RefStateSet;
}

// ---- Component ----

void GetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                AtkCoordType) {
    ScreenRect r;
    Provider* p = P(component);
    // Without a provider or known extents the result is an empty rectangle at (-1, -1), so the
    // outputs are set in either case. The caller may pass null for values it does not want.
    if (!p || !p->extents(r)) r = {-1, -1, 0, 0};
    if (x) *x = r.x;
    if (y) *y = r.y;
    if (width) *width = r.width;
    if (height) *height = r.height;
}

// GObject calls an interface's init function with the function table of the type being set up.
// Entries that are not assigned keep the interface's defaults.
void ComponentInit(gpointer iface, gpointer) {
    static_cast<AtkComponentIface*>(iface)->get_extents = GetExtents;
}

// ---- Action ----

gint ActionCount(AtkAction* action) {
    Provider* p = P(action);
    return p ? static_cast<gint>(p->actions().size()) : 0;
}

const gchar* ActionName(AtkAction* action, gint index) {
    Provider* p = P(action);
    if (!p) return nullptr;
    // This local copy ends with the function, so a pointer into it could not be returned.
    const auto names = p->actions();
    if (index < 0 || index >= static_cast<gint>(names.size())) return nullptr;
    // Action names are few and fixed: interned strings live as long as the process.
    return g_intern_string(names[static_cast<size_t>(index)].c_str());
}

gboolean DoAction(AtkAction* action, gint index) {
    Provider* p = P(action);
    return p && p->doAction(index);
}

void ActionInit(gpointer iface, gpointer) {
    auto* a = static_cast<AtkActionIface*>(iface);
    a->get_n_actions = ActionCount;
    a->get_name = ActionName;
    a->do_action = DoAction;
}

// ---- Selection ----

gboolean AddSelection(AtkSelection* s, gint i) {
    Provider* p = P(s);
    return p && p->selectChild(i);
}
gboolean RemoveSelection(AtkSelection* s, gint i) {
    Provider* p = P(s);
    return p && p->deselectChild(i);
}
gboolean ClearSelection(AtkSelection* s) {
    Provider* p = P(s);
    return p && p->clearSelection();
}
gint SelectionCount(AtkSelection* s) {
    Provider* p = P(s);
    return p ? p->selectedCount() : 0;
}
// Here i counts through the selected children, whereas in IsChildSelected it is the index among
// all children.
AtkObject* RefSelection(AtkSelection* s, gint i) {
    Provider* p = P(s);
    AtkObject* child = p ? ObjectFor(p->selectedChild(i)) : nullptr;
    return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}
gboolean IsChildSelected(AtkSelection* s, gint i) {
    Provider* p = P(s);
    return p && p->isChildSelected(i);
}

void SelectionInit(gpointer iface, gpointer) {
    auto* s = static_cast<AtkSelectionIface*>(iface);
    s->add_selection = AddSelection;
    s->remove_selection = RemoveSelection;
    s->clear_selection = ClearSelection;
    s->get_selection_count = SelectionCount;
    s->ref_selection = RefSelection;
    s->is_child_selected = IsChildSelected;
}

// ---- Table ----

AtkObject* RefAt(AtkTable* t, gint row, gint column) {
    Provider* p = P(t);
    AtkObject* cell = p ? ObjectFor(p->cellAt(row, column)) : nullptr;
    return cell ? ATK_OBJECT(g_object_ref(cell)) : nullptr;
}
gint RowCount(AtkTable* t) {
    Provider* p = P(t);
    return p ? p->rowCount() : 0;
}
gint ColumnCount(AtkTable* t) {
    Provider* p = P(t);
    return p ? p->columnCount() : 0;
}
// ATK expects a borrowed header here, in contrast to RefAt, whose caller receives a reference.
AtkObject* ColumnHeader(AtkTable* t, gint column) {
    Provider* p = P(t);
    return p ? ObjectFor(p->columnHeader(column)) : nullptr;
}
// Cells are numbered row by row. With 3 columns, row 2 and column 1 give 2 * 3 + 1 = 7, and the
// two functions below turn 7 back into 7 / 3 = 2 and 7 % 3 = 1.
gint IndexAt(AtkTable* t, gint row, gint column) {
    const gint columns = ColumnCount(t);
    return row * columns + column;
}
gint RowAtIndex(AtkTable* t, gint index) {
    const gint columns = ColumnCount(t);
    // ColumnCount is 0 when the provider has gone, so this check also prevents a division by zero.
    return columns > 0 ? index / columns : -1;
}
gint ColumnAtIndex(AtkTable* t, gint index) {
    const gint columns = ColumnCount(t);
    return columns > 0 ? index % columns : -1;
}

void TableInit(gpointer iface, gpointer) {
    auto* t = static_cast<AtkTableIface*>(iface);
    t->ref_at = RefAt;
    t->get_n_rows = RowCount;
    t->get_n_columns = ColumnCount;
    t->get_column_header = ColumnHeader;
    // ATK marks these three index functions as deprecated; the macros silence the warnings for the
    // assignments.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    t->get_index_at = IndexAt;
    t->get_row_at_index = RowAtIndex;
    t->get_column_at_index = ColumnAtIndex;
    G_GNUC_END_IGNORE_DEPRECATIONS
}

// ---- TableCell ----

gboolean CellPosition(AtkTableCell* cell, gint* row, gint* column) {
    Provider* p = P(cell);
    // Both start at -1, so the outputs are set even when there is no provider to ask.
    int r = -1, c = -1;
    const bool known = p && p->cellPosition(r, c);
    if (row) *row = r;
    if (column) *column = c;
    return known;
}
gint CellSpan(AtkTableCell*) {
    return 1;
}
// The table is taken to be the cell's direct parent, and the caller receives a reference.
AtkObject* CellTable(AtkTableCell* cell) {
    Provider* p = P(cell);
    AtkObject* table = p ? ObjectFor(p->parent()) : nullptr;
    return table ? ATK_OBJECT(g_object_ref(table)) : nullptr;
}
// The array unrefs its elements when it is freed, so each header added needs a reference of its
// own. When no header is found the caller gets an empty array, not null.
GPtrArray* CellColumnHeaders(AtkTableCell* cell) {
    GPtrArray* headers = g_ptr_array_new_with_free_func(g_object_unref);
    Provider* p = P(cell);
    int row = -1, column = -1;
    if (p && p->cellPosition(row, column) && p->parent()) {
        if (AtkObject* header = ObjectFor(p->parent()->columnHeader(column)))
            g_ptr_array_add(headers, g_object_ref(header));
    }
    return headers;
}
// No row headers are offered; the caller still receives an array that it can free.
GPtrArray* CellRowHeaders(AtkTableCell*) {
    return g_ptr_array_new_with_free_func(g_object_unref);
}

void TableCellInit(gpointer iface, gpointer) {
    auto* c = static_cast<AtkTableCellIface*>(iface);
    c->get_position = CellPosition;
    c->get_column_span = CellSpan;
    c->get_row_span = CellSpan;
    c->get_table = CellTable;
    c->get_column_header_cells = CellColumnHeaders;
    c->get_row_header_cells = CellRowHeaders;
}

// ---- Value ----

void ValueAndText(AtkValue* v, gdouble* value, gchar** text) {
    Provider* p = P(v);
    const double current = p ? p->value() : 0;
    if (value) *value = current;
    // No textual form of the value is supplied, so the caller has only the number to present.
    if (text) *text = nullptr;
}
// The range is newly allocated and belongs to the caller.
AtkRange* ValueRange(AtkValue* v) {
    Provider* p = P(v);
    return p ? atk_range_new(p->minimum(), p->maximum(), nullptr) : nullptr;
}
void SetValue(AtkValue* v, gdouble value) {
    if (Provider* p = P(v)) p->setValue(value);
}
gdouble ValueIncrement(AtkValue* v) {
    Provider* p = P(v);
    return p ? p->step() : 1;
}

void ValueInit(gpointer iface, gpointer) {
    auto* v = static_cast<AtkValueIface*>(iface);
    v->get_value_and_text = ValueAndText;
    v->get_range = ValueRange;
    v->set_value = SetValue;
    v->get_increment = ValueIncrement;
}

// ---- Text ----

// ATK counts characters; the provider's text is UTF-8.
std::string TextOf(AtkText* t) {
    Provider* p = P(t);
    std::string text = p ? p->text() : std::string();
    // The g_utf8 functions used on this text require valid UTF-8, so invalid text is treated as
    // empty. With an explicit length the check also rejects embedded zero bytes, which keeps the C
    // string and the std::string equally long.
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) text.clear();
    return text;
}
gint Length(const std::string& text) {
    return static_cast<gint>(g_utf8_strlen(text.c_str(), static_cast<gssize>(text.size())));
}
// Offsets are in characters. An end that is negative or too large means the end of the text, and
// start is then held between 0 and end: for "hello", (3, -1) gives "lo" and (4, 2) gives an empty
// string. Fixing end first guarantees std::clamp a valid range. The caller frees the result.
gchar* Substring(const std::string& text, gint start, gint end) {
    const gint length = Length(text);
    if (end < 0 || end > length) end = length;
    start = std::clamp(start, 0, end);
    return g_utf8_substring(text.c_str(), start, end);
}

gchar* GetText(AtkText* t, gint start, gint end) {
    return Substring(TextOf(t), start, end);
}
gint CharacterCount(AtkText* t) {
    return Length(TextOf(t));
}
gint CaretOffset(AtkText* t) {
    Provider* p = P(t);
    return p ? p->caretOffset() : 0;
}
gboolean SetCaretOffset(AtkText* t, gint offset) {
    Provider* p = P(t);
    return p && p->setCaretOffset(offset);
}
gunichar CharacterAt(AtkText* t, gint offset) {
    const std::string text = TextOf(t);
    // The offset just after the last character is a valid caret position but has no character, so
    // it gives 0 too.
    if (offset < 0 || offset >= Length(text)) return 0;
    return g_utf8_get_char(g_utf8_offset_to_pointer(text.c_str(), offset));
}

// The span of one character or one word around an offset; a line, a sentence and a paragraph
// are the whole text of a single-line field.
gchar* StringAt(AtkText* t, gint offset, AtkTextGranularity granularity, gint* start, gint* end) {
    const std::string text = TextOf(t);
    const gint length = Length(text);
    // The offset may equal the length, as with a caret after the last character. Asking for a
    // character there gives an empty span.
    offset = std::clamp(offset, 0, length);
    gint from = 0;
    gint to = length;
    if (granularity == ATK_TEXT_GRANULARITY_CHAR) {
        from = offset;
        to = std::min(offset + 1, length);
    } else if (granularity == ATK_TEXT_GRANULARITY_WORD) {
        // A word extends to the nearest white space on both sides. In "ab cd", offset 3 gives 3 to
        // 5, "cd". Offset 2, the space itself, gives 0 to 2, "ab", because the backward walk looks
        // at the character before the offset and the forward walk stops at once.
        const auto space = [&](gint i) {
            return g_unichar_isspace(g_utf8_get_char(g_utf8_offset_to_pointer(text.c_str(), i)));
        };
        from = offset;
        while (from > 0 && !space(from - 1))
            --from;
        to = offset;
        while (to < length && !space(to))
            ++to;
    }
    if (start) *start = from;
    if (end) *end = to;
    return Substring(text, from, to);
}

// Maps the older boundary kinds to granularities so that TextAt can share StringAt. Word start and
// word end become the same whole word, and the kinds under default become a line, which StringAt
// answers with the whole text.
AtkTextGranularity GranularityOf(AtkTextBoundary boundary) {
    switch (boundary) {
        case ATK_TEXT_BOUNDARY_CHAR:
            return ATK_TEXT_GRANULARITY_CHAR;
        case ATK_TEXT_BOUNDARY_WORD_START:
        case ATK_TEXT_BOUNDARY_WORD_END:
            return ATK_TEXT_GRANULARITY_WORD;
        default:
            return ATK_TEXT_GRANULARITY_LINE;
    }
}
gchar* TextAt(AtkText* t, gint offset, AtkTextBoundary boundary, gint* start, gint* end) {
    return StringAt(t, offset, GranularityOf(boundary), start, end);
}

// A provider has at most one selection, so the count is 0 or 1 and the functions below accept only
// index 0.
gint TextSelectionCount(AtkText* t) {
    Provider* p = P(t);
    int start = 0, end = 0;
    return p && p->selection(start, end) ? 1 : 0;
}
gchar* GetTextSelection(AtkText* t, gint index, gint* start, gint* end) {
    Provider* p = P(t);
    int from = 0, to = 0;
    // The order matters: the provider is asked only when it exists and the index is 0. Otherwise
    // the offsets are reported as 0 and the text as null.
    const bool selected = p && index == 0 && p->selection(from, to);
    if (start) *start = selected ? from : 0;
    if (end) *end = selected ? to : 0;
    return selected ? Substring(TextOf(t), from, to) : nullptr;
}
gboolean SetTextSelection(AtkText* t, gint index, gint start, gint end) {
    Provider* p = P(t);
    return p && index == 0 && p->setSelection(start, end);
}
// Refused while a selection exists, since setting another would replace it instead of adding to
// it.
gboolean AddTextSelection(AtkText* t, gint start, gint end) {
    return TextSelectionCount(t) == 0 && SetTextSelection(t, 0, start, end);
}
// Removing means collapsing the selection to an empty one at the caret, so the caret offset serves
// as both ends.
gboolean RemoveTextSelection(AtkText* t, gint index) {
    Provider* p = P(t);
    return p && index == 0 && p->setSelection(p->caretOffset(), p->caretOffset());
}

void TextInit(gpointer iface, gpointer) {
    auto* t = static_cast<AtkTextIface*>(iface);
    t->get_text = GetText;
    t->get_character_count = CharacterCount;
    t->get_caret_offset = CaretOffset;
    t->set_caret_offset = SetCaretOffset;
    t->get_character_at_offset = CharacterAt;
    t->get_string_at_offset = StringAt;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    t->get_text_at_offset = TextAt;
    G_GNUC_END_IGNORE_DEPRECATIONS
    t->get_n_selections = TextSelectionCount;
    t->get_selection = GetTextSelection;
    t->set_selection = SetTextSelection;
    t->add_selection = AddTextSelection;
    t->remove_selection = RemoveTextSelection;
}

// ---- EditableText ----

void SetTextContents(AtkEditableText* e, const gchar* text) {
    if (Provider* p = P(e)) p->setText(text ? text : "");
}
void InsertText(AtkEditableText* e, const gchar* text, gint length, gint* position) {
    Provider* p = P(e);
    if (!p || !text || !position) return;
    // The length counts bytes, and a negative one means that the text ends at its zero byte. A
    // length that cuts a character in half, such as 1 for a two-byte letter, fails the validation
    // below and nothing is inserted.
    const std::string inserted =
        length < 0 ? std::string(text) : std::string(text, static_cast<size_t>(length));
    if (!g_utf8_validate(inserted.data(), static_cast<gssize>(inserted.size()), nullptr)) return;
    // The position counts characters, not bytes: inserting one two-byte letter at 3 moves it to 4.
    // It stays put when the provider refuses the text.
    if (p->insertText(*position, inserted))
        *position += static_cast<gint>(
            g_utf8_strlen(inserted.c_str(), static_cast<gssize>(inserted.size())));
}
void DeleteText(AtkEditableText* e, gint start, gint end) {
    if (Provider* p = P(e)) p->deleteText(start, end);
}

void EditableTextInit(gpointer iface, gpointer) {
    auto* e = static_cast<AtkEditableTextIface*>(iface);
    e->set_text_contents = SetTextContents;
    e->insert_text = InsertText;
    e->delete_text = DeleteText;
}

// ---- types ----

GType BaseType() {
    // Zero is not a registered type, so it marks the first call. A type name can be registered
    // only once, hence the stored result.
    static GType type = 0;
    if (type) return type;
    GTypeInfo info{};
    info.class_size = sizeof(KivAtkObjectClass);
    info.class_init = ClassInit;
    info.instance_size = sizeof(KivAtkObject);
    type = g_type_register_static(ATK_TYPE_OBJECT, "KivAccessible", &info, GTypeFlags(0));
    return type;
}

// GObject attaches interfaces to types, not to single objects, so each distinct mask gets its own
// subtype. A mask of 5 is registered as "KivAccessible5" and reused for later providers with the
// same mask.
GType TypeFor(uint32_t interfaces) {
    static std::unordered_map<uint32_t, GType> types;
    auto& type = types[interfaces];
    if (type) return type;
    GTypeInfo info{};
    info.class_size = sizeof(KivAtkObjectClass);
    info.instance_size = sizeof(KivAtkObject);
    const std::string name = "KivAccessible" + std::to_string(interfaces);
    type = g_type_register_static(BaseType(), name.c_str(), &info, GTypeFlags(0));
    // Interfaces have to be added before the type's class is first initialised, which is why this
    // happens here, before ObjectFor creates an instance.
    const auto add = [&](Interface which, GType iface, GInterfaceInitFunc init) {
        if (!(interfaces & which)) return;
        GInterfaceInfo implemented{};
        implemented.interface_init = init;
        g_type_add_interface_static(type, iface, &implemented);
    };
    add(InterfaceComponent, ATK_TYPE_COMPONENT, ComponentInit);
    add(InterfaceAction, ATK_TYPE_ACTION, ActionInit);
    add(InterfaceSelection, ATK_TYPE_SELECTION, SelectionInit);
    add(InterfaceTable, ATK_TYPE_TABLE, TableInit);
    add(InterfaceTableCell, ATK_TYPE_TABLE_CELL, TableCellInit);
    add(InterfaceValue, ATK_TYPE_VALUE, ValueInit);
    add(InterfaceText, ATK_TYPE_TEXT, TextInit);
    add(InterfaceEditableText, ATK_TYPE_EDITABLE_TEXT, EditableTextInit);
    // AtkWindow has no methods, only the signals of activation.
    add(InterfaceWindow, ATK_TYPE_WINDOW, nullptr);
    return type;
}

}  // namespace

// Returns the one object for a provider, created at the first request. The result is borrowed from
// the map, so callers that must hand out a reference add one. The interfaces are read only at
// creation; a later change in the provider's answer does not alter an existing object.
AtkObject* ObjectFor(Provider* provider) {
    if (!provider) return nullptr;
    // This reference into the map stays valid if more entries are added meanwhile, because
    // unordered_map does not move its elements when it rehashes.
    AtkObject*& object = Objects()[provider];
    if (object) return object;
    auto* made = static_cast<KivAtkObject*>(g_object_new(TypeFor(provider->interfaces()), nullptr));
    made->provider = provider;
    object = ATK_OBJECT(made);
    atk_object_initialize(object, nullptr);
    object->role = ToAtk(provider->role());
    return object;
}

Provider* ProviderOf(AtkObject* object) {
    // Objects of other ATK types can arrive here too. The type check has to come before the cast,
    // as only this type and its subtypes have the provider field.
    if (!object || !G_TYPE_CHECK_INSTANCE_TYPE(object, BaseType())) return nullptr;
    return reinterpret_cast<KivAtkObject*>(object)->provider;
}

// Looks up without creating, for callers that need an object only if one has already been made.
AtkObject* ExistingObject(Provider& provider) {
    const auto it = Objects().find(&provider);
    return it == Objects().end() ? nullptr : it->second;
}

namespace {
// The provider is cleared before the signal, so a listener that queries the object in response
// already sees it as defunct. The unref comes last because it may destroy the object; if a client
// holds a reference, the object lives on without a provider.
void Defunct(AtkObject* object) {
    reinterpret_cast<KivAtkObject*>(object)->provider = nullptr;
    atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
    g_object_unref(object);
}
}  // namespace

// Must run before the provider's memory is released. A stale entry would give the old object to a
// new provider allocated at the same address.
void ForgetObject(Provider& provider) {
    const auto it = Objects().find(&provider);
    if (it == Objects().end()) return;
    AtkObject* object = it->second;
    // The entry goes before the signal is sent, so a listener cannot find the dying object through
    // the map.
    Objects().erase(it);
    Defunct(object);
}

void ForgetAllObjects() {
    // Signal listeners may call ObjectFor and change the map, so the loop runs over entries moved
    // out of it. The clear puts the moved-from map into a known empty state.
    auto objects = std::move(Objects());
    Objects().clear();
    for (auto& [provider, object] : objects)
        Defunct(object);
}

}  // namespace tk::a11y::detail
