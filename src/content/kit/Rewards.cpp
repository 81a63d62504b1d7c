/*
 * Builds the gift button, the two reward dialogs and the bonus gun notice, and fills in the
 * components that drive them. GiftButton makes the whole gift, and HudGiftButton calls it and then
 * only moves the parts, reaching the caption and picture through the returned component. Control
 * passes on by clicks: the gift's button claims the prize, and each dialog's Continue button leads
 * to the win dialog.
 */
#include "content/kit/Rewards.h"

#include "content/MenuKit.h"
#include "content/SceneKit.h"
#include "content/SequenceTable.h"
#include "platform/engine/World.h"
#include "progression/rewards/BonusReward.h"
#include "progression/rewards/RewardedScreenHandler.h"
#include "progression/rewards/RewardedWeaponHandlerScript.h"
#include "progression/rewards/rewardweapon.h"

namespace ft::content {

BonusReward& GiftButton(World& w, GameObject* parent) {
    GameObject& gift = w.CreateObject("GiftButton", parent);
    gift.AddComponent<Image>().sprite = Sprite{"gift_box"};
    gift.AddComponent<CanvasGroup>();
    Button& button = gift.AddComponent<Button>();
    auto& reward = gift.AddComponent<BonusReward>();
    reward.t = &Label(w, "GiftCaption", &gift, "");
    reward.gunImg = &Picture(w, "GiftGun", &gift, "");
    reward.gunSprites = {Sprite{"gun_7"}, Sprite{"gun_14"}};
    reward.claimTime = GiftWaitMinutes();
    // The listener keeps a Ref and tests it at each click, so a click does nothing once that Ref
    // is empty.
    button.AddListener([r = Ref<BonusReward>(&reward)] {
        if (r) r->ClaimPrize();
    });
    return reward;
}

BonusReward& HudGiftButton(World& w, GameObject& hud) {
    BonusReward& gift = GiftButton(w, &hud);
    // Bottom left beside the heal button, clear of the view.
    Place(gift.gameObject(), {210, 40, 340, 90}, {0, 0});
    // Both parts share the button's coordinates and split its width of 210 to 550: the caption
    // ends at 410 and the picture runs from 412 to 542.
    if (gift.t) Place(gift.t->gameObject(), {210, 40, 200, 90}, {0, 0}, 30);
    if (gift.gunImg) Place(gift.gunImg->gameObject(), {412, 50, 130, 70}, {0, 0});  // the gun as wide as it is
    return gift;
}

GameObject& BonusGunNotice(World& w, GameObject& win) {
    GameObject& notice = w.CreateObject("BonusGun", &win);
    // Between the crate and the buttons, where the notice of an unfinished mission would go.
    Text& text = Label(w, "BonusGunText", &notice, "Bonus gun unlocked! It is in your hands next mission.");
    text.raycastTarget = false;
    Place(text.gameObject(), {560, 320, 900, 50}, {0.5f, 0.5f}, 30);
    Image& picture = Picture(w, "BonusGunPicture", &notice, "icon_gun");
    // Neither the text nor the picture takes pointer hits, so they can't swallow a tap meant for a
    // button they overlap.
    picture.raycastTarget = false;
    Place(picture.gameObject(), {470, 315, 60, 60});
    notice.AddComponent<rewardweapon>();
    return notice;
}

void RewardPanels(World& w, GameObject& weaponScreen, GameObject& itemScreen, GameObject& win, GameObject* controls) {
    auto& weapon = weaponScreen.AddComponent<RewardedWeaponHandlerScript>();
    weapon.missionComplete = &win;
    // Each a centred dialog: what was won, its picture, and the way on.
    for (GameObject* screen : {&weaponScreen, &itemScreen}) {
        Backdrop(*screen);
        // The middle is 460 + 1000 / 2 = 960 across and 240 + 600 / 2 = 540 up, the centre of a
        // 1920 by 1080 screen.
        Place(*screen, {460, 240, 1000, 600}, kCentre, 0, kBackdrop);
    }
    weapon.rewardText = &Place(Label(w, "WeaponRewardText", &weaponScreen, ""), {500, 700, 920, 80}, kCentre, 40, kGold);
    weapon.rewardWeaponImage = &Place(Picture(w, "WeaponRewardPicture", &weaponScreen, ""), {760, 420, 400, 240});
    weapon.rewardWeaponSprites = {Sprite{"gun_8"}, Sprite{"gun_10"}, Sprite{"gun_19"}, Sprite{"gun_20"}};
    auto& item = itemScreen.AddComponent<RewardedScreenHandler>();
    item.rewardText = &Place(Label(w, "ItemRewardText", &itemScreen, ""), {500, 700, 920, 80}, kCentre, 40, kGold);
    item.rewardItemImage = {
        &Place(Picture(w, "GrenadePicture", &itemScreen, "icon_grenades"), {860, 440, 200, 200}).gameObject()};
    // Each panel hands over to the win dialog once the player has seen the reward.
    for (GameObject* screen : {&weaponScreen, &itemScreen})
        Place(PushButton(w, "Continue", screen, "Continue",
                         [s = Ref<GameObject>(screen), winRef = Ref<GameObject>(&win)] {
                             // This runs long after RewardPanels has returned, so the lambda holds
                             // its own references to the panel and the win dialog.
                             Hide(s);
                             Show(winRef);
                         }),
              {760, 280, 400, 100}, kCentre, 40);
    // `controls` may be null; both lists are then left as the components made them.
    if (controls) {
        weapon.objToDisable = {controls};
        item.objToDisable = {controls};
    }
}

}  // namespace ft::content
