// The layouts of the road and the UI atlas they draw with: plain panels, visible buttons with their labels,
// gauges and readable texts in DejaVu Sans. Node names and commands are the ones the game looks for.
#include "devworld/ContentPackParts.h"
#include "devworld/PNGWriter.h"

#include <string>
#include <utility>
#include <vector>

namespace DevWorld::Pack {

namespace {

using Node = TestSupport::LayoutWriter::Node;

// The layouts' design screen: 6.25 units high, centred on the origin; wide enough for 16:9.
constexpr float kScreenWidth = 11.111112f;
constexpr float kScreenHeight = 6.25f;
constexpr float kLabelScale = 0.35f;
constexpr float kTitleScale = 0.6f;

// Callers give a centre and a size, while the node stores its left and top edges with y pointing
// up. A full screen at 0, 0 therefore gets left -5.56 and top 3.125. A child's centre is given
// from its parent's centre, which is why a button's label sits at 0, 0.
void Place(Node& node, float cx, float cy, float w, float h) {
    node.rect[0] = cx - w * 0.5f;
    node.rect[1] = cy + h * 0.5f;
    node.rect[2] = w;
    node.rect[3] = h;
}

// The base of the other builders. On its own it makes a node without a type or a view, good for
// grouping children or for giving the game a name to find.
Node Plain(const std::string& name, float cx, float cy, float w, float h, std::vector<Node> children = {}) {
    Node node;
    node.name = name;
    // Stretched to the node's rectangle, not kept at the cut's own size.
    node.flags = 0;
    Place(node, cx, cy, w, h);
    node.children = std::move(children);
    return node;
}

// Adds a view that draws one cut of the shared atlas. The cut id must be one that WriteAtlas
// writes.
Node Image(const std::string& name, uint32_t cut, float cx, float cy, float w, float h,
           std::vector<Node> children = {}) {
    Node node = Plain(name, cx, cy, w, h, std::move(children));
    node.typeName = "ImageView";
    node.hasView = true;
    node.cutFile = File::kUIAtlasCuts;
    node.cutId = cut;
    return node;
}

Node Label(const std::string& name, const std::string& text, float cx, float cy, float w, float h,
           float scale = kLabelScale) {
    // A text box's view spans from the node's centre to the right and up, its line standing on the bottom:
    // the centre goes to the bottom left corner of a box one line high, so the line sits in the middle of
    // the area asked for.
    (void)h;
    // With the default scale, a label 3 wide at 0, 0 gets its node centre at (-1.5, -0.14), so the
    // text area runs from -1.5 to 1.5. Only w and scale count here; the height callers pass
    // changes nothing.
    Node node = Plain(name, cx - w * 0.5f, cy - scale * 0.4f, w, scale);
    node.typeName = "Textbox";
    node.hasView = true;
    node.text = text;
    node.fontScale = scale;
    node.alignment = 3; // centred
    return node;
}

// A blue button with its label; `command` is the action the tap runs (the node's name runs its own trigger).
Node Button(const std::string& name, const std::string& label, const std::string& command, float cx, float cy,
            float w = 3.0f, float h = 0.7f, const std::string& type = "Button") {
    // The label is a child with the button's own size, so it moves along with the button. An empty
    // command leaves the tap to the trigger of the node's name, as on the title page. A special
    // kind of button passes its own type name and keeps the same look.
    Node node = Plain(name, cx, cy, w, h, {Label(name + "_label", label, 0, 0, w, h)});
    node.typeName = type;
    node.hasView = true;
    node.cutFile = File::kUIAtlasCuts;
    node.cutId = Cut::kButton;
    node.actionName = command;
    return node;
}

// The text field carries the duration in seconds. The node has no cut to draw, so its tiny
// rectangle only gives it a place in the tree.
Node Timer(const std::string& name, const std::string& seconds) {
    Node node = Plain(name, 0, 0, 0.1f, 0.1f);
    node.typeName = "Timer";
    node.hasView = true;
    node.text = seconds;
    return node;
}

// An image whose type is swapped for a bar. Callers put a background or another bar of the same
// rectangle before it in the list.
Node Gauge(const std::string& name, uint32_t cut, float cx, float cy, float w, float h) {
    Node node = Image(name, cut, cx, cy, w, h);
    node.typeName = "BarGauge";
    return node;
}

// A full-screen layout root.
Node Screen(const std::string& name, std::vector<Node> children) {
    return Plain(name, 0, 0, kScreenWidth, kScreenHeight, std::move(children));
}

// A dark full-screen panel with a title line.
Node Page(const std::string& name, const std::string& title, std::vector<Node> children) {
    // Both inserts go to the front, so the later one ends up first: background, title, then the
    // caller's children. Swapping the two lines would put the full-screen panel after the title.
    children.insert(children.begin(), Label(name + "_title", title, 0, 2.4f, 10.0f, 0.8f, kTitleScale));
    children.insert(children.begin(), Image(name + "_bg", Cut::kPanel, 0, 0, kScreenWidth, kScreenHeight));
    return Screen(name, std::move(children));
}

// A centred popup panel.
Node Popup(const std::string& name, const std::string& text, std::vector<Node> children) {
    // The children go inside the panel, not the screen, so their positions count from the panel's
    // centre and should stay within 3.5 to each side and 1.6 up or down. A button at y -0.8 and
    // 0.7 high ends at -1.15.
    children.insert(children.begin(), Label(name + "_text", text, 0, 0.6f, 6.0f, 0.8f));
    return Screen(name, {Image(name + "_panel", Cut::kPanel, 0, 0, 7.0f, 3.2f, std::move(children))});
}

bool WriteAtlas(const std::string& res) {
    // Eight 16-texel blocks in a row; each cut is the inner 12 x 12 so filtering keeps the colour plain, its
    // pivot (in texels of the whole atlas) at its centre.
    constexpr int kBlock = 16;
    constexpr int kBlocks = 8;
    // The rows run parallel to the names below, and a cut's id is its row plus one. Reordering
    // either array changes what the Cut constants used by the builders draw; a new colour belongs
    // at the end, with kBlocks raised.
    const uint8_t colours[kBlocks][4] = {{255, 255, 255, 255}, {40, 110, 220, 255}, {28, 32, 48, 235},
                                         {70, 200, 90, 255},   {20, 20, 20, 255},   {210, 50, 50, 255},
                                         {240, 190, 40, 255},  {255, 255, 255, 0}};
    TestSupport::PNGWriter png;
    png.width = kBlock * kBlocks;
    png.height = kBlock;
    // PNG colour type 6 is RGBA, so each texel pushes four samples, row by row from the top.
    png.colorType = 6;
    for (int y = 0; y < png.height; ++y) {
        for (int x = 0; x < png.width; ++x) {
            for (int c = 0; c < 4; ++c) {
                // Whole-number division picks the block: x 0 to 15 gives colour 0, x 112 to 127
                // gives colour 7.
                png.samples.push_back(colours[x / kBlock][c]);
            }
        }
    }
    const char* names[kBlocks] = {"white", "button", "panel", "gauge", "gauge_bg", "red", "gold", "clear"};
    // The game's own art density (not the tiny atlas's width over the world): a button's touch area grows
    // to at least 80 texels, which must stay a finger's size rather than cover the screen.
    std::string cuts =
        std::string("Version 3\nTexture ") + File::kUIAtlas + "\nWidth " + std::to_string(png.width) +
        "\nHeight " + std::to_string(png.height) +
        "\nFit 0\nWorld 20\nPixelsPerUnit 51.2\nName Id Left Top Right Bottom BL BT BR BB PX PY\n";
    for (int i = 0; i < kBlocks; ++i) {
        // The cut starts 2 texels inside its block. For i = 1, left is 18, and the record reads
        // "button", then id 2, edges 18 2 30 14, four zeros and the pivot 24 8.
        const int left = i * kBlock + 2;
        cuts += std::string(names[i]) + "\n" + std::to_string(i + 1) + " " + std::to_string(left) + " 2 " +
                std::to_string(left + 12) + " 14 0 0 0 0 " + std::to_string(left + 6) + " 8\n";
    }
    // The cuts file names the texture, and the layouts name the cuts file, so both must be in
    // place before a layout can be drawn.
    return WriteFile(res + "/" + File::kUIAtlas, png.Encode()) &&
           WriteFile(res + "/" + File::kUIAtlasCuts, cuts);
}

// Title, patch and the popups of the start.
bool WriteStartLayouts(const std::string& res) {
    // An empty full-screen root: it holds no nodes of its own.
    const Node root = Screen("UI_Root", {});
    // The brand: its timer ends the animation and lets the title go on.
    const Node brand = Screen("ui_title_bi", {Image("bi_bg", Cut::kPanel, 0, 0, kScreenWidth, kScreenHeight),
                                              Label("bi_text", "Kelvarin", 0, 0.3f, 8.0f, 1.2f, 1.0f),
                                              Label("bi_sub", "development world", 0, -0.8f, 8.0f, 0.6f),
                                              Timer("tmr_end_of_pellucor_bi", "1.5")});
    // Built as a label to get the text box geometry, then retyped. This has to happen before the
    // title page is built, because the page's list takes a copy of the node.
    Node edit = Label("edit_userid", "", 0, -0.5f, 4.0f, 0.6f);
    edit.typeName = "Editbox";
    const Node title = Page("ui_title", "Kelvarin",
                            {Button("btn_guest_login_ok", "Play as guest", "", 0, 0.6f, 4.0f, 0.8f),
                             Button("btn_Pelta_login", "Pelta login", "", -2.6f, -1.6f, 2.4f, 0.6f),
                             Button("btn_Moorlo_login", "Moorlo login", "", 2.6f, -1.6f, 2.4f, 0.6f), edit,
                             Button("btn_login", "Log in with id", "", 0, -2.4f, 3.0f, 0.6f)});
    const Node serverRequest = Popup("ui_popup_server_request", "The server does not answer.",
                                     {Button("btn_server_connection", "Try again", "", 0, -0.8f)});
    // The gauge has the same rectangle as its background and follows it in the list, so the
    // background shows where the bar is not filled. The two progress labels start out empty.
    const Node patch = Page("ui_patch", "Updating the game data",
                            {Image("resource_patch_gauge_percent_bg", Cut::kGaugeBack, 0, -1.5f, 8.0f, 0.4f),
                             Gauge("resource_patch_gauge_percent", Cut::kGauge, 0, -1.5f, 8.0f, 0.4f),
                             Label("txt_progress", "", 0, -0.6f, 8.0f, 0.5f),
                             Label("txt_progress_percent", "", 0, -2.2f, 3.0f, 0.5f)});
    // A resumed login waits here for the player's touch before it logs in at the game server.
    const Node ready = Screen(
        "ui_ready", {Label("txt_ready", "Ready", 0, -2.6f, 4.0f, 0.5f),
                     Plain("sce_start_game", 0, -1.2f, 4.0f, 0.8f,
                           {Button("btn_login_using_ondri_id", "Touch to start", "", 0, 0, 4.0f, 0.8f)})});
    // A popup without buttons: the player has nothing to tap, so closing it is up to the program.
    const Node wait = Popup("ui_popup_wait", "Please wait...", {});
    const Node connecting = Popup("ui_popup_connecting", "Connecting...", {});
    const Node message = Popup("ui_popup_message", "",
                               {Label("txt_msg", "", 0, -0.1f, 6.0f, 0.6f),
                                Button("btn_ok", "OK", "Close UI.", 0, -0.9f, 2.0f, 0.6f)});
    const Node loading =
        Page("ui_loading", "Loading...", {Label("txt_tip", "The road goes on.", 0, -2.0f, 8.0f, 0.5f)});
    // Writing stops at the first file that fails. A layout added here also needs its name in
    // LayoutFiles, or the check after writing will not cover it.
    return WriteLayout(res, File::kRootLayout, root) && WriteLayout(res, File::kBrandLayout, brand) &&
           WriteLayout(res, File::kTitleLayout, title) &&
           WriteLayout(res, File::kServerRequestPopup, serverRequest) &&
           WriteLayout(res, File::kPatchLayout, patch) && WriteLayout(res, File::kReadyLayout, ready) &&
           WriteLayout(res, File::kWaitPopup, wait) && WriteLayout(res, File::kConnectingPopup, connecting) &&
           WriteLayout(res, File::kMessageBox, message) && WriteLayout(res, File::kLoadingPage, loading);
}

// The village menu and the world map with its one stage button.
bool WriteMapLayouts(const std::string& res) {
    // The menu has no background image, unlike the pages built with Page.
    const Node village =
        Screen("ui_main_vil", {Label("txt_village", "Village", -4.0f, 2.7f, 3.0f, 0.6f, 0.5f),
                               Button("btn_world_map", "World map", "Go to world map.", 3.8f, -2.5f)});
    // A Button with its own type name, so it keeps the blue cut and label but is handled as a
    // stage button of the world map.
    Node stage = Button("stage_101", "Stage 1-1", "Go to battlefield.", -1.5f, 0.0f, 2.6f, 0.9f,
                        "World Map Stage Button");
    // The text handed along with the action is the stage's number within its zone, the same 101 as
    // worldMapStageId in Ids(). With zone 1 it makes stage 1 * 1000 + 101 = 1101, so the values
    // must change together.
    stage.actionText = "101";
    // The position counts from the button's centre. The button reaches 0.45 up, so a label at 0.7
    // stands just above it.
    stage.children.push_back(Label("stage_num", "1-1", 0, 0.7f, 1.5f, 0.4f));
    // The zone selector: one icon, zone 1; the stage buttons show while their zone is the selected one.
    Node zones = Plain("zone_select", 0, -2.5f, 3.0f, 0.8f);
    zones.typeName = "Zone Select ScrollView";
    zones.hasView = true;
    zones.include = File::kZoneIconsLayout;
    const Node zoneIcons =
        Plain("zone_icons", 0, 0, 3.0f, 0.8f, {Button("zone_icon_1", "Zone 1", "", 0, 0, 2.0f, 0.6f)});
    // The stage and zone nodes are copied into this list, so they have to be complete by now;
    // later changes to them would not reach the world map.
    const Node worldMap =
        Screen("ui_worldmap", {Label("txt_world_map", "World map", -3.8f, 2.7f, 3.4f, 0.6f, 0.5f), stage,
                               zones, Button("btn_village", "Village", "Go to village.", 3.8f, -2.5f)});
    // This start button runs the same command as the stage button on the map but carries no stage
    // number.
    const Node storyReady =
        Popup("ui_ready_story", "Stage 1-1: enter the battle?",
              {Button("btn_gotobattlefield", "Start", "Go to battlefield.", -1.6f, -0.8f, 2.6f, 0.7f),
               Button("btn_ready_close", "Back", "Close UI.", 1.6f, -0.8f, 2.6f, 0.7f)});
    return WriteLayout(res, File::kVillageLayout, village) &&
           WriteLayout(res, File::kZoneIconsLayout, zoneIcons) &&
           WriteLayout(res, File::kWorldMapLayout, worldMap) &&
           WriteLayout(res, File::kStoryReadyLayout, storyReady);
}

Node HudSkillButton(int k) {
    // The two icons must stay at the front of the list, because they are retyped by index further
    // down; other parts may only be added after them.
    std::vector<Node> parts = {Image("icon_skill01_cool_end", Cut::kGold, -0.35f, 0, 0.6f, 0.6f),
                               Image("icon_skill02_cool_end", Cut::kGold, 0.35f, 0, 0.6f, 0.6f),
                               Label("cooltime_txt_1", "", -0.35f, 0, 0.6f, 0.4f),
                               Label("cooltime_txt_2", "", 0.35f, 0, 0.6f, 0.4f)};
    for (const char* skill : {"01", "02"}) {
        // Each skill's cool-time parts share the x of its icon: -0.35 for the first, 0.35 for the
        // second.
        const float x = std::string(skill) == "01" ? -0.35f : 0.35f;
        // The left and right parts cover the same 0.6 square, each a plain node around one scene
        // view. The inner views have the same names under both skills, so only the outer names
        // tell the skills apart.
        Node left = Plain(std::string("cooltime_") + skill + "_left", x, 0, 0.6f, 0.6f);
        left.children.push_back(Plain("cooltime_left_view", 0, 0, 0.6f, 0.6f));
        left.children.back().typeName = "SceneView";
        left.children.back().hasView = true;
        Node right = Plain(std::string("cooltime_") + skill + "_right", x, 0, 0.6f, 0.6f);
        right.children.push_back(Plain("cooltime_right_view", 0, 0, 0.6f, 0.6f));
        right.children.back().typeName = "SceneView";
        right.children.back().hasView = true;
        parts.push_back(left);
        parts.push_back(right);
    }
    // The cool-time end icons carry an effect view.
    parts[0].typeName = parts[1].typeName = "SceneView";
    // The buttons stand in a row, 1.7 apart and 1.5 wide: k = 0 is "player_skill01" at x -4.2 and
    // k = 4 is "player_skill05" at 2.6. They are images, so they have neither a label nor a
    // command.
    Node button = Image("player_skill0" + std::to_string(k + 1), Cut::kButton,
                        -4.2f + 1.7f * static_cast<float>(k), -2.6f, 1.5f, 0.8f, std::move(parts));
    return button;
}

// The bars over a character: health (front and delayed), experience and the level.
Node CharacterGauge(const std::string& name, uint32_t fill, float width) {
    // The three health layers share one rectangle, background first and front bar last. The
    // experience bar lies 0.04 below them. The level's offset follows the width, so it ends at the
    // bar's left edge: at width 1 it spans -0.9 to -0.5.
    return Plain(name, 0, 0, width, 0.3f,
                 {Image("gauge_bg", Cut::kGaugeBack, 0, 0.05f, width, 0.14f),
                  Gauge("gauge_mg", Cut::kGold, 0, 0.05f, width, 0.14f),
                  Gauge("gauge_fg", fill, 0, 0.05f, width, 0.14f),
                  Plain("gauge_exp", 0, -0.09f, width, 0.06f,
                        {Gauge("gauge_exp_mg", Cut::kWhite, 0, 0, width, 0.06f),
                         Gauge("gauge_exp_fg", Cut::kButton, 0, 0, width, 0.06f)}),
                  Label("txt_level", "1", -width * 0.5f - 0.2f, 0.05f, 0.4f, 0.3f, 0.25f)});
}

// The battle's HUD (the battle scene's UI), its stage layouts, banners and the clear screen.
bool WriteBattleLayouts(const std::string& res) {
    std::vector<Node> hud;
    for (int k = 0; k < 5; ++k) {
        hud.push_back(HudSkillButton(k));
    }
    int bar = 0;
    for (const char* name : {"stagebar_1", "stagebar_2", "stagebar_3"}) {
        // The bars are stacked downwards at y 2.8, 2.5 and 2.2. Each is 0.2 high, which leaves a
        // gap of 0.1.
        const float y = 2.8f - 0.3f * static_cast<float>(bar++);
        hud.push_back(Plain(name, 0, y, 4.0f, 0.2f,
                            {Image("img_knight", Cut::kGold, -2.1f, 0, 0.2f, 0.2f),
                             Gauge("img_stagebar_gauge", Cut::kGauge, 0, 0, 4.0f, 0.2f)}));
    }
    // All the area and day titles lie on the same spot in the top left corner, so they are only
    // readable when shown one at a time.
    std::vector<Node> titles;
    for (int k = 1; k <= 16; ++k) {
        Node title =
            Label("txt_area_" + std::to_string(k), "Area " + std::to_string(k), -4.0f, 2.7f, 2.0f, 0.5f);
        // Among these layouts, this bit is set only on the stacked titles; Label leaves the flags
        // at 0, so it is the only one they carry.
        title.flags |= 0x20;
        titles.push_back(title);
    }
    for (const char* day : {"txt_day_area_1", "txt_day_area_3", "txt_day_area_level", "txt_day_area_lev_3",
                            "txt_day_area_lev_12"}) {
        titles.push_back(Label(day, "", -4.0f, 2.7f, 2.0f, 0.5f));
        titles.back().flags |= 0x20;
    }
    // The holder sits at the screen's centre, so the titles keep screen positions although the
    // node itself is only 0.1 wide.
    hud.push_back(Plain("stage_name", 0, 0, 0.1f, 0.1f, titles));
    hud.push_back(Label("txt_stage_num", "", -2.6f, 2.7f, 1.0f, 0.5f));
    hud.push_back(Label("stage_times", "", 3.0f, 2.7f, 1.5f, 0.5f));
    hud.push_back(Label("txt_gold", "0", 4.5f, 2.7f, 1.2f, 0.5f));
    // Both are images without a label or a command, so only their names identify them.
    hud.push_back(Image("btn_pause", Cut::kButton, 5.0f, 2.0f, 0.6f, 0.6f));
    hud.push_back(Image("btn_chatting", Cut::kButton, 5.0f, 1.2f, 0.6f, 0.6f));
    // This node and the next draw nothing and hold nothing; they are there to be found by name.
    hud.push_back(Plain("ContainerView_72", 0, 0, 0.1f, 0.1f));
    hud.push_back(Plain("wildcard_00", 0, 0, 0.1f, 0.1f));
    // The root has the same name as the one in the start's root layout, though they are separate
    // files.
    const Node hudRoot = Screen("UI_Root", hud);

    // The stage's title goes away by itself once the battle is under way.
    Node stageTimer = Timer("tmr_stage_start", "2");
    // Set here because Timer leaves the action empty: after 2 seconds this command takes the title
    // down, while the brand's timer works through its node name alone.
    stageTimer.actionName = "Close UI file.";
    const Node stage = Screen(
        "ui_stage", {Label("txt_stage_start", "Stage start", 0, 1.5f, 6.0f, 0.8f, kTitleScale), stageTimer});
    const Node boss =
        Screen("ui_stage_boss", {Label("txt_stage_boss", "Boss stage", 0, 1.5f, 6.0f, 0.8f, kTitleScale)});
    const Node banner =
        Screen("ui_wave_banner", {Label("txt_wave", "Next wave", 0, 1.0f, 6.0f, 0.8f, kTitleScale)});
    const Node end =
        Screen("ui_battle_end", {Label("txt_battle_end", "Battle over", 0, 1.0f, 6.0f, 0.8f, kTitleScale)});
    std::vector<Node> clear = {
        Label("txt_clear", "Stage clear!", 0, 1.6f, 6.0f, 0.9f, 0.8f),
        Button("btn_gotovillage", "Go to village", "Go to village.", 0, -2.2f, 3.4f, 0.8f)};
    // These timers have no action, so their names are what tells one from another. Each runs for
    // half a second.
    for (const char* timer : {"timer_gold", "timer_chest2", "timer_chest1", "timer_card2", "timer_card1"}) {
        clear.push_back(Timer(timer, "0.5"));
    }
    const Node result = Page("ui_result_clear", "Victory", clear);

    // The number popups (their text node carries the popup's name) and the gauges over the characters.
    const struct {
        const char* file;
        const char* name;
        float red, green, blue;
    } numbers[] = {{"ux/battlefield/ui_num_damage.vyu", "num_damage", 1.0f, 1.0f, 1.0f},
                   {"ux/battlefield/ui_num_critical.vyu", "num_critical", 1.0f, 0.8f, 0.2f},
                   {"ux/battlefield/ui_num_healing.vyu", "num_healing", 0.4f, 1.0f, 0.4f},
                   {"ux/battlefield/ui_num_block.vyu", "num_block", 0.7f, 0.8f, 1.0f}};
    for (const auto& n : numbers) {
        // The text node has the bare name, such as "num_damage", and its root the same name with
        // "ui_" in front. Only red, green and blue are set from the table; the colour's other
        // values stay as the writer leaves them.
        Node number = Label(n.name, "0", 0, 0, 1.2f, 0.5f, 0.45f);
        number.textColor[0] = n.red;
        number.textColor[1] = n.green;
        number.textColor[2] = n.blue;
        if (!WriteLayout(res, n.file, Plain(std::string("ui_") + n.name, 0, 0, 1.2f, 0.5f, {number}))) {
            return false;
        }
    }
    // Writes ui_gauge_00 to ui_gauge_04: the first with a red health bar, the other four with the
    // green gauge cut. LayoutFiles repeats the same range, so the two loops must change together.
    for (int g = 0; g <= 4; ++g) {
        const uint32_t fill = g == 0 ? Cut::kRed : Cut::kGauge;
        if (!WriteLayout(res, "ux/battlefield/ui_gauge_0" + std::to_string(g) + ".vyu",
                         CharacterGauge("ui_gauge_0" + std::to_string(g), fill, 1.0f))) {
            return false;
        }
    }
    // The boss gets the same parts at twice the width, in red; its level label moves out with the
    // bar and spans -1.4 to -1.0.
    const Node bossGauge = CharacterGauge("ui_gauge_boss", Cut::kRed, 2.0f);
    // The level spans -1.6 to -1.2 and so ends where the 2.4-wide name begins.
    const Node namePlate = Plain("ui_name_plate", 0, 0, 2.4f, 0.3f,
                                 {Label("txt_level", "1", -1.4f, 0, 0.4f, 0.3f, 0.25f),
                                  Label("txt_hero_name", "", 0, 0, 2.4f, 0.3f, 0.25f)});
    return WriteLayout(res, File::kBattleHudLayout, hudRoot) && WriteLayout(res, File::kStageLayout, stage) &&
           WriteLayout(res, File::kBossStageLayout, boss) && WriteLayout(res, File::kBannerLayout, banner) &&
           WriteLayout(res, File::kBattleEndLayout, end) && WriteLayout(res, File::kClearLayout, result) &&
           WriteLayout(res, "ux/battlefield/ui_gauge_boss.vyu", bossGauge) &&
           WriteLayout(res, File::kNamePlateLayout, namePlate);
}

} // namespace

// The names are relative to the res folder and kept by hand beside the writers above.
// HasListedFiles reports a listed layout that was not written, but not a written one that is
// missing from this list. The atlas and its cuts are not in it, as they are no layouts.
std::vector<std::string> LayoutFiles() {
    std::vector<std::string> files = {File::kRootLayout,
                                      File::kBrandLayout,
                                      File::kTitleLayout,
                                      File::kServerRequestPopup,
                                      File::kPatchLayout,
                                      File::kReadyLayout,
                                      File::kWaitPopup,
                                      File::kConnectingPopup,
                                      File::kMessageBox,
                                      File::kLoadingPage,
                                      File::kVillageLayout,
                                      File::kZoneIconsLayout,
                                      File::kWorldMapLayout,
                                      File::kStoryReadyLayout,
                                      File::kBattleHudLayout,
                                      File::kStageLayout,
                                      File::kBossStageLayout,
                                      File::kBannerLayout,
                                      File::kBattleEndLayout,
                                      File::kClearLayout,
                                      "ux/battlefield/ui_gauge_boss.vyu",
                                      File::kNamePlateLayout,
                                      "ux/battlefield/ui_num_damage.vyu",
                                      "ux/battlefield/ui_num_critical.vyu",
                                      "ux/battlefield/ui_num_healing.vyu",
                                      "ux/battlefield/ui_num_block.vyu"};
    for (int g = 0; g <= 4; ++g) {
        files.push_back("ux/battlefield/ui_gauge_0" + std::to_string(g) + ".vyu");
    }
    return files;
}

bool WriteLayouts(const std::string& res) {
    // The first failing step ends the chain, so a false result can leave some of the files already
    // written.
    return WriteAtlas(res) && WriteStartLayouts(res) && WriteMapLayouts(res) && WriteBattleLayouts(res);
}

} // namespace DevWorld::Pack
