#pragma once
// One container. Rectangles are in twips; the rectangle setters keep a field that is
// given as -1, the shrink-size setter one given as 0, and SetReminder keeps a text that
// is given empty.
#include <QString>
#include <cstdint>

struct ContainerRect {
    int32_t X = 0; // Left
    int32_t Y = 0; // Top
    int32_t H = 0;
    int32_t W = 0;
    bool operator==(const ContainerRect &) const = default;
};

struct ShrinkIconSize {
    int32_t X = 0; // width
    int32_t Y = 0; // height
    bool operator==(const ShrinkIconSize &) const = default;
};

struct ReminderRecord {
    bool IsReminder = false;
    QString DateStr;
    QString TimeStr;
    QString ReadbleTimeString;
    bool operator==(const ReminderRecord &) const = default;
};

class clsContainer {
public:
    void SetShrinkSize(int32_t X, int32_t Y);
    ShrinkIconSize GetShrinkSize() const { return shrinkSize; }
    void SetSize(int32_t X, int32_t Y, int32_t H, int32_t W);
    ContainerRect GetSize() const { return rect; }
    void SetDetachedSize(int32_t X, int32_t Y, int32_t H, int32_t W);
    ContainerRect GetDetachedSize() const { return detachedRect; }
    void SetDetachedLabelPos(int32_t X, int32_t Y, int32_t H, int32_t W);
    ContainerRect GetDetachedLabelPos() const { return detachedLabelRect; }
    void SetReminder(bool IsReminder, const QString &DateStr, const QString &TimeStr,
                     const QString &ReadbleTimeString);
    ReminderRecord GetReminder() const { return reminder; }

    QString ShrinkPath;        // icon drawn while shrunk
    QString CopyPath;          // folder of a folder container, address of a feed container
    bool CloseToEdgeY = false; // opens upward
    bool CloseToEdge = false;  // expanded from its icon, opens to the left
    bool tag = false;          // hidden by the workspace's tag view
    bool Detached = false;
    bool DetachedUndockOnClick = false;
    bool RSS = false;
    int16_t DetachedTabDockedWhere = 0; // screen-edge code of the tab
    bool Detached_Note_Visible = false;
    bool DetachedFolded = false;
    bool DetachedUseTab = false;
    bool SpacebarFlip = false;
    bool DetachedTransparent = false;
    bool DetachedOnTop = false;
    bool DetachedCollapseOnClick = false;
    bool DetachedFadeOut = false;
    int16_t AutoRefresh = 0; // feed refresh in minutes: 5, 10 or 30; anything else off
    QString CreationDate;
    QString ModifyDate;
    QString ShowingTag; // empty: all shortcuts
    bool HideToolbar = false;
    int16_t RSSListIndex = 0;
    bool IconsDrawn = false;

private:
    ContainerRect rect;
    ContainerRect detachedRect;
    ContainerRect detachedLabelRect;
    ShrinkIconSize shrinkSize;
    ReminderRecord reminder;
};
