#include "housing/windows/vosk_zone.h"

#include <algorithm>

#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "housing/house_draw.h"
#include "housing/hq_interior.h"
#include "hud/hud_button.h"
#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "platform/files.h"
#include "text/gbbig5.h"
#include "ui/bound_listbox.h"
#include "ui/form_instance.h"
#include "ui/kit_chooseform.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "ui/zor_label.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_scene.h"

namespace {

// Pictures with a simplified-script variant carry the suffix "s" while that display is in use.
std::string ZoneScriptPicture(const char* name) {
    return IsSimplifiedChinese(false) ? std::string(name) + "s" : std::string(name);
}

std::string ZonePadded(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

void ZoneSend(uint8_t sub, uint16_t value, std::string_view body) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendComposeCommand(sub, value, body);
}

void ZoneSceneKind(uint8_t from, uint8_t to) {
    if (auto* scene = find<Tzor_SceneCtrl>(); scene && scene->sceneKind == from) scene->sceneKind = to;
}

// The shown text of a saved name and back: the file keeps Big5, the simplified display shows GB.
std::string ZoneShownName(const std::string& stored) { return IsSimplifiedChinese(false) ? Big5ToGb(stored) : stored; }
std::string ZoneStoredName(const std::string& shown) { return IsSimplifiedChinese(false) ? GbToBig5(shown) : shown; }

}  // namespace

// ---- toolbar ----

TVosk_ZoneWorkForm& TVosk_ZoneWorkForm::Open(TVosk_KDraw& draw) { return FormInstance<TVosk_ZoneWorkForm>(draw); }

TVosk_ZoneWorkForm::TVosk_ZoneWorkForm(TVosk_KDraw& draw) : editor(draw), draw_(draw) {
    SetBounds(660, 70, 140, 265);
    background = Painter().FindPic("Mirv001");
    list = new TVosk_ListBox5(this);
    list->SetBounds(10, 0, 250, 180);
    list->SetRowHeight(18);
    list->SetAutoSize(false);
    list->visible = list->enabled = true;
    list->pageOf = [this] { return editor.Page; };
    list->stateValue = [this]() -> int32_t& { return pickState; };
    list->pickEntry = [this](int32_t entry) {
        editor.ChooseHeadquartersCategory(entry);
        pickState = 2;
    };
    pageUp = MakeHudButton(this, 119, 200, 17, 20, "Scr001", [this] { editor.Page = std::max(editor.Page - 1, 0); });
    pageDown = MakeHudButton(this, 119, 220, 17, 20, "Scr002", [this] { ++editor.Page; });
    finishButton = MakeHudButton(this, 5, 200, 57, 20, ZoneScriptPicture("Mirv002").c_str(), [this] { Finish(); });
    undoButton = MakeHudButton(this, 62, 200, 57, 20, ZoneScriptPicture("Mirv003").c_str(), [this] { Undo(); });
    deleteButton = MakeHudButton(this, 5, 220, 57, 20, ZoneScriptPicture("Mirv004").c_str(), [this] { StartDelete(); });
    moveButton = MakeHudButton(this, 62, 220, 57, 20, ZoneScriptPicture("Mirv005").c_str(), [this] { StartMove(); });
    overlayButton = MakeHudButton(this, 5, 240, 130, 20, ZoneScriptPicture("Mirv006").c_str(), [this] { ToggleOverlay(); });
    closeButton = MakeHudButton(this, 123, 0, 17, 17, "cls002", [this] { Close(); });
    editor.stockChanged = [this] { RefreshList(); };
    // The designs are shared by every character playing here.
    if (auto path = ResolveDataPathForWrite("prlfile\\Altar.dat")) designs.Load(*path);
    else LogError("headquarters designs: no place for prlfile\\Altar.dat");
    visible = true;
}

TVosk_ZoneWorkForm::~TVosk_ZoneWorkForm() { forget<TVosk_ZoneWorkForm>(this); }

void TVosk_ZoneWorkForm::LayOutForPlace() {
    editor.SelectTableOfPlace();
    outer_ = HqDesignFile::GroupOfMap(editor.Map()) >= 0;
    pageUp->visible = pageDown->visible = !outer_;
    if (outer_) {
        undoButton->picture = Painter().FindPic(ZoneScriptPicture("Btn_AR").c_str());
        moveButton->picture = Painter().FindPic(ZoneScriptPicture("Btn_AL").c_str());
        undoButton->OnClick = [this] { SaveDesign(); };
        moveButton->OnClick = [this] { LoadDesign(); };
    }
    RefreshList();
}

void TVosk_ZoneWorkForm::RefreshList() {
    list->Clear();
    const std::vector<KCategoryRow>& rows = draw_.engine->Pieces.Categories();
    const int32_t offset = editor.BalanceOffset();
    for (size_t i = 0; i < rows.size(); ++i) {
        const int32_t shown = editor.ShowBalance && offset + i < editor.Balance.size()
                                  ? editor.Balance[offset + i]
                                  : static_cast<int32_t>(rows[i].Stock);
        list->AddLine(ZonePadded(rows[i].Name, 12) + std::to_string(shown));
    }
}

bool TVosk_ZoneWorkForm::ChooserOpen() const { return find<TB_ChooseForm>() != nullptr; }

void TVosk_ZoneWorkForm::Leave() {
    KInteriorEngine& e = *draw_.engine;
    e.Editing = false;
    e.OverlayOn = false;
    e.EditMode = HqPlace;
    e.SelectFurnitureKind(0);
    ZoneSceneKind(7, 6);
    CloseFormLater(this);
}

void TVosk_ZoneWorkForm::Finish() {
    const int32_t map = editor.Map();
    editor.RebuildWorkingBlockingGrid();
    const std::string records = editor.LayoutRecords();
    Leave();
    if (map >= 0 && map <= 0xFFFF) ZoneSend(5, static_cast<uint16_t>(map), records);
}

void TVosk_ZoneWorkForm::Close() {
    if (ChooserOpen()) return;
    Leave();
    ZoneSend(7, 0, {});
    draw_.engine->LoadCurrentLayout();
}

void TVosk_ZoneWorkForm::Undo() { draw_.engine->SwapWorkingAndSpare(); }

void TVosk_ZoneWorkForm::StartDelete() {
    if (ChooserOpen()) return;
    draw_.engine->EditMode = HqDelete;
    draw_.engine->Editing = true;
}

void TVosk_ZoneWorkForm::StartMove() {
    draw_.engine->EditMode = HqMove;
    draw_.engine->Editing = true;
}

void TVosk_ZoneWorkForm::ToggleOverlay() {
    if (ChooserOpen()) return;
    editor.RebuildWorkingBlockingGrid();
    draw_.engine->OverlayOn = !draw_.engine->OverlayOn;
}

void TVosk_ZoneWorkForm::SaveDesign() {
    if (ChooserOpen()) return;
    if (designs.state == HqDesignStore::State::Damaged)
        return notices::Notice("总坛布置纪录档案已损坏,无法储存"_gbk, 0);
    KInteriorEngine& e = *draw_.engine;
    e.EditMode = HqSaving;
    e.Editing = false;
    editor.SelectedDesign = -1;
    TB_ChooseForm& chooser = TB_ChooseForm::Open();
    TB_ChooseForm* form = &chooser;
    chooser.ShowChoice("储存总坛布置:"_gbk + HqDesignFile::MapName(editor.Map()), [this, form](uint8_t ok, int32_t) {
        const std::string entered = form->NameEditor ? form->NameEditor->Text() : std::string();
        if (ok) SaveChosenDesign(entered);
        else CancelDesign();
    });
    chooser.SetupRecordMode(1, [this](int32_t slot) { ChooseDesignSlot(slot, true); });
    if (chooser.NameEditor) chooser.NameEditor->SetText(ZoneShownName(designs.file.Name(HqDesignFile::GroupOfMap(editor.Map()), 0)));
    editor.SelectedDesign = 0;
}

void TVosk_ZoneWorkForm::LoadDesign() {
    if (ChooserOpen()) return;
    if (designs.state == HqDesignStore::State::Damaged)
        return notices::Notice("总坛布置纪录档案已损坏,无法读取"_gbk, 0);
    KInteriorEngine& e = *draw_.engine;
    e.EditMode = HqLoading;
    e.Editing = false;
    editor.SelectedDesign = -1;
    TB_ChooseForm& chooser = TB_ChooseForm::Open();
    chooser.ShowChoice("读取总坛布置:"_gbk + HqDesignFile::MapName(editor.Map()), [this](uint8_t ok, int32_t) {
        if (ok) LoadChosenDesign();
        else CancelDesign();
    });
    chooser.SetupRecordMode(2, [this](int32_t slot) { ChooseDesignSlot(slot, false); });
    ChooseDesignSlot(0, false);
}

void TVosk_ZoneWorkForm::ChooseDesignSlot(int32_t slot, bool saving) {
    const int32_t group = HqDesignFile::GroupOfMap(editor.Map());
    // Only the first five slots of a map's group are ever chosen.
    if (group < 0 || slot < 0 || slot > 4) return;
    editor.SelectedDesign = slot;
    const std::string stored = designs.file.Name(group, slot);
    const std::string shown = ZoneShownName(stored);
    auto* chooser = find<TB_ChooseForm>();
    if (saving) {
        if (chooser && chooser->NameEditor) chooser->NameEditor->SetText(shown);
        return;
    }
    chosenName = shown;
    chosenNameLeft = 127 - 4 * static_cast<int32_t>(stored.size());
    if (chooser && chooser->NameBox) {
        chooser->NameBox->SetCaption(shown);
        chooser->NameBox->left = chosenNameLeft;
    }
    editor.ComputeBalance(designs.file.DesignAt(group, slot));
    editor.ShowBalance = true;
    RefreshList();
}

void TVosk_ZoneWorkForm::SaveChosenDesign(const std::string& enteredName) {
    const int32_t group = HqDesignFile::GroupOfMap(editor.Map());
    const int32_t slot = editor.SelectedDesign;
    if (group < 0 || slot < 0 || slot > 4) return CancelDesign();
    designs.file.SetName(group, slot, {});
    designs.file.DesignAt(group, slot) = editor.DesignOfWorking();
    designs.file.SetName(group, slot, ZoneStoredName(enteredName));
    std::string why;
    if (!designs.Save(&why)) {
        LogError("headquarters designs: " + why);
        notices::Notice("总坛布置纪录储存失败"_gbk, 0);
    }
    Finish();
}

void TVosk_ZoneWorkForm::LoadChosenDesign() {
    const int32_t group = HqDesignFile::GroupOfMap(editor.Map());
    const int32_t slot = editor.SelectedDesign;
    if (group < 0 || slot < 0 || slot > 4) return CancelDesign();
    const HqDesignFile::Design& design = designs.file.DesignAt(group, slot);
    if (!editor.ComputeBalance(design)) {
        editor.ShowBalance = false;
        RefreshList();
        return notices::Notice("原料不够"_gbk, 0);
    }
    editor.ShowBalance = false;
    editor.LoadDesign(design);
    Finish();
}

void TVosk_ZoneWorkForm::CancelDesign() {
    editor.ShowBalance = false;
    editor.SelectedDesign = -1;
    draw_.engine->EditMode = HqPlace;
    RefreshList();
}

void TVosk_ZoneWorkForm::Draw() { Painter().DrawPic(background, left, top, true); }

void TVosk_ZoneWorkForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

// ---- stock window ----

TVosk_ZoneStoreForm& TVosk_ZoneStoreForm::Open(TVosk_KDraw& draw) {
    TVosk_ZoneStoreForm& w = FormInstance<TVosk_ZoneStoreForm>(draw);
    w.visible = true;
    return w;
}

TVosk_ZoneStoreForm::TVosk_ZoneStoreForm(TVosk_KDraw& draw) : draw_(draw) {
    SetBounds(67, 68, 600, 330);
    background = Painter().FindPic("alf001");
    list = new TVosk_ListBox6(this);
    list->SetBounds(120 - 67, 100 - 68, 350, 100);
    list->visible = list->enabled = true;
    list->pageOf = [this] { return page; };
    MakeHudButton(this, 516 - 67, 85 - 68, 17, 20, "Scr001", [this] { page = std::max(page - 1, 0); });
    MakeHudButton(this, 516 - 67, 305 - 68, 17, 20, "Scr002", [this] { ++page; });
    MakeHudButton(this, 559 - 67, 25 - 68, 17, 17, "cls002", [this] { Close(); });
    visible = true;
}

TVosk_ZoneStoreForm::~TVosk_ZoneStoreForm() { forget<TVosk_ZoneStoreForm>(this); }

void TVosk_ZoneStoreForm::AddStockEntry(int32_t kind, int32_t total, int32_t used) {
    if (entries.size() >= EntryLimit) return;
    entries.push_back({kind, total, used});
}

std::string TVosk_ZoneStoreForm::NameOfKind(int32_t kind) const {
    if (kind == 75) kind = 76;
    if (kind == 77) kind = 78;
    KPieceCatalogue& pieces = draw_.engine->Pieces;
    const KHqTable inUse = pieces.HqTable;
    std::string name;
    for (KHqTable t : {KHqTable::Outer, KHqTable::Courtyard, KHqTable::Hall}) {
        pieces.HqTable = t;
        for (const KCategoryRow& row : pieces.Categories())
            if (row.Kinds > 0 && row.First == kind && name.empty()) name = row.Name;
        if (!name.empty()) break;
    }
    pieces.HqTable = inUse;
    return name;
}

void TVosk_ZoneStoreForm::FillStockList() {
    list->Clear();
    for (const HqStockEntry& e : entries) {
        const std::string name = NameOfKind(e.kind);
        if (name.empty()) continue;
        list->AddLine(ZonePadded(name, 20) + ZonePadded(std::to_string(e.total), 14) +
                      ZonePadded(std::to_string(e.total - e.used), 14));
    }
}

void TVosk_ZoneStoreForm::Close() { CloseFormLater(this); }

void TVosk_ZoneStoreForm::Draw() { Painter().DrawPic(background, left, top, true); }

void TVosk_ZoneStoreForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
