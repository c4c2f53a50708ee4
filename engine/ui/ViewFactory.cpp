/*
 * Maps layout type names to functions that change a plain view into a concrete class, using one
 * table shared by the whole program. Creating a view makes a plain one and passes it through the
 * same transform step that existing views take, so both follow the same lookup. The factory object
 * has no fields of its own: registrations are written to the table, which is why RegisterClass is
 * static and works before an instance exists. A class must be registered before views of its name
 * are transformed, since a later registration does not revisit them.
 */
#include "engine/ui/ViewFactory.h"

#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICheckbox.h"
#include "engine/ui/UICombobox.h"
#include "engine/ui/UIContainerView.h"
#include "engine/ui/UIEditbox.h"
#include "engine/ui/UIImageView.h"
#include "engine/ui/UIMask.h"
#include "engine/ui/UIRadioButton.h"
#include "engine/ui/UISceneView.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITextbox.h"
#include "engine/ui/UITimer.h"
#include "engine/ui/UITooltip.h"
#include "engine/ui/UITouchSensor.h"
#include "engine/ui/UIView.h"
#include "engine/ui/UIWakeLock.h"
#include "engine/ui/UIWebView.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace Game {

namespace {

// One row of the table. The name is the lookup key and stays fixed, while the transformer can be
// replaced at run time; null means that the name is known but its views stay plain.
struct Entry {
    const char* typeName;
    ViewFactory::Transformer transformer;
};

// Every type name of the layouts, in the order they are tested; a null transformer until its class exists.
Entry g_entries[] = {
    {"Button", &ViewFactory::TransformTo<UIButton>},
    {"Checkbox", &ViewFactory::TransformTo<UICheckbox>},
    {"RadioButton", &ViewFactory::TransformTo<UIRadioButton>},
    {"Textbox", &ViewFactory::TransformTo<UITextbox>},
    {"Editbox", &ViewFactory::TransformTo<UIEditbox>},
    {"ImageView", &ViewFactory::TransformTo<UIImageView>},
    {"ContainerView", &ViewFactory::TransformTo<UIContainerView>},
    {"ScrollView", &ViewFactory::TransformTo<UIScrollView>},
    {"Combobox", &ViewFactory::TransformTo<UICombobox>},
    {"BarGauge", &ViewFactory::TransformTo<UIBarGauge>},
    {"SceneView", &ViewFactory::TransformTo<UISceneView>},
    {"Mask", &ViewFactory::TransformTo<UIMask>},
    {"Timer", &ViewFactory::TransformTo<UITimer>},
    {"TouchSensor", &ViewFactory::TransformTo<UITouchSensor>},
    {"Hero Card Portrait", nullptr},
    {"Hero Enchant Portrait", nullptr},
    {"Hero Info Portrait", nullptr},
    {"Costume Hero Info Portrait", nullptr},
    {"Hero Deck Icon", nullptr},
    {"Hero Card Vertical ScrollView", nullptr},
    {"Hero Card Same Costume ScrollView", nullptr},
    {"Hero Card Vertical ScrollView Friend", nullptr},
    {"Hero Card Costume Vertical ScrollView", nullptr},
    {"Hero Card Enchant Vertical ScrollView", nullptr},
    {"Stage Result View", nullptr},
    {"VipSkip Result View", nullptr},
    {"Inventory Item ScrollView", nullptr},
    {"Tooltip", &ViewFactory::TransformTo<UITooltip>},
    {"Icon", nullptr},
    {"Item Icon", nullptr},
    {"Hero Icon", nullptr},
    {"Hero Card", nullptr},
    {"Hero Card Costume", nullptr},
    {"Hero Card Same Costume", nullptr},
    {"Costume Card", nullptr},
    {"Costume Shop", nullptr},
    {"Shop ScrollView", nullptr},
    {"World Map Stage Button", nullptr},
    {"Zone Select ScrollView", nullptr},
    {"Chatting Box", nullptr},
    {"Chatting Box Live", nullptr},
    {"Chatting List ScrollView", nullptr},
    {"Friend ScrollView", nullptr},
    {"Friend Boast ScrollView", nullptr},
    {"Hero Encyclopedia ScrollView", nullptr},
    {"Post ScrollView", nullptr},
    {"Quest ScrollView", nullptr},
    {"Quest SP ScrollView", nullptr},
    {"NormalSelectDeck ScrollView", nullptr},
    {"WebView", &ViewFactory::TransformTo<UIWebView>},
    {"Ondri Profile Icon", nullptr},
    {"Limitless ScrollView", nullptr},
    {"Guild ScrollView", nullptr},
    {"GuildMark Vertical ScrollView", nullptr},
    {"Arena ScrollView", nullptr},
    {"Siege ScrollView", nullptr},
    {"Wake Lock", &ViewFactory::TransformTo<UIWakeLock>},
    {"Item Encyclopedia ScrollView", nullptr},
    {"Item Enchant ScrollView", nullptr},
    {"Costume ScrollView", nullptr},
    {"Hero Card Select Vertical ScrollView", nullptr},
    {"Raid List ScrollView", nullptr},
    {"Raid Friend ScrollView", nullptr},
    {"Raid Shop ScrollView", nullptr},
    {"Gacha View", nullptr},
    {"Notice ScrollView", nullptr},
    {"Resource Patch ImageView", nullptr},
    {"RubyConsumeEvent ScrollView", nullptr},
};

// The array takes its size from its rows, so adding or removing a name stops the build here until
// kTypeNameCount is changed to match. The saved copy of the table is declared with the same
// constant.
static_assert(std::size(g_entries) == ViewFactory::kTypeNameCount, "one entry per layout type name");

// The table as built, before any registration.
const std::array<Entry, ViewFactory::kTypeNameCount> g_builtInEntries = std::to_array(g_entries);

// Compares whole strings, case and spaces included, so "Hero Card" does not match the row "Hero
// Card Costume", and "WakeLock" finds nothing because the row is "Wake Lock". The result points
// into the live table, so writing through it changes later lookups; an unknown name gives null.
Entry* Find(const std::string& typeName) {
    for (Entry& entry : g_entries) {
        if (typeName == entry.typeName) {
            return &entry;
        }
    }
    return nullptr;
}

ViewFactory* g_instance = nullptr;

} // namespace

// The instance is made on first use and again on the first call after DestroyInstance. References
// obtained before a destroy must not be used after it.
ViewFactory& ViewFactory::GetInstance() {
    if (g_instance == nullptr) {
        g_instance = new ViewFactory();
    }
    return *g_instance;
}

void ViewFactory::DestroyInstance() {
    delete g_instance;
    // Without this, GetInstance would hand out the deleted object instead of making a new one.
    g_instance = nullptr;
}

void ViewFactory::ResetInstance() {
    DestroyInstance();
    // Whole rows are copied back, so a name that started without a class loses its registered one,
    // and a replaced built-in class returns.
    std::copy(g_builtInEntries.begin(), g_builtInEntries.end(), std::begin(g_entries));
}

bool ViewFactory::RegisterClass(const char* typeName, Transformer transformer) {
    // The null test must come first, because Find takes a std::string, which cannot be built from
    // a null pointer.
    Entry* entry = typeName != nullptr ? Find(typeName) : nullptr;
    if (entry == nullptr) {
        return false;
    }
    // The last registration wins, also over a built-in class. A null transformer is accepted and
    // turns the name back into one whose views stay plain.
    entry->transformer = transformer;
    return true;
}

void ViewFactory::TransformView(Engine::PointerTo<UIView>& view, const std::string& typeName) {
    if (!view) {
        return;
    }
    const Entry* entry = Find(typeName);
    // An unknown name and a known name without a class end the same way: the view is left as it
    // is, and the caller is not told.
    if (entry != nullptr && entry->transformer != nullptr) {
        entry->transformer(view);
    }
}

Engine::PointerTo<UIView> ViewFactory::CreateView(const std::string& typeName) {
    Engine::PointerTo<UIView> view;
    view.Create();
    // For "Wake Lock" the plain view becomes a UIWakeLock; for "Icon" with nothing registered it
    // is returned as a plain UIView.
    TransformView(view, typeName);
    return view;
}

} // namespace Game
