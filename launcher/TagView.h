#pragma once
// The Tags menu's items, the tag views and the adaptable launch, on the workspace window.
// FillTagsMenu, FlipTags, UhideTags and the Show All command are the window's own members and
// call these.
#include <QString>
#include <cstdint>

class frmMain;

namespace TagView {

void ClearTagsMenu(frmMain &m);
void mnuTagsItem_Click(frmMain &m, int Index);
// Index -1: the whole workspace; otherwise container Index's own view.
void ShowTagView(frmMain &m, const QString &Tag, int16_t Index);
void ClearContainerTagView(frmMain &m);
void ShowAllPictures(frmMain &m);
void LblLinkGroup_MouseUp(frmMain &m, int16_t Button);
// A shortcut marked for Tag Start starts its tags, any other starts with all its launch fields.
void LinkAdaptableLaunch(frmMain &m, int16_t index);

} // namespace TagView
