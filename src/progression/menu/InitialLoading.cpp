#include "progression/menu/InitialLoading.h"

#include "platform/engine/Time.h"
#include "platform/engine/Ui.h"

namespace ft {

// Once per showing of the panel (the Start of each showing).
void InitialLoading::OnEnable() {
    current_ammount = 0.0f;
    is_complte = false;
    asyncOperation.reset();
    StartRoutine(LoadScene(), "LoadScene");
}

Routine InitialLoading::LoadScene() {
    co_await NextFrame();  // whoever showed the panel has set the target by now
    asyncOperation = LoadSceneAsync(SceneNameToLoad);
    if (!asyncOperation) {
        // The engine has logged why; close the panel so the screen behind it stays usable.
        LogError("Loading screen: \"" + SceneNameToLoad + "\" cannot be loaded; back to the screen");
        is_complte = true;
        gameObject().SetActive(false);
        co_return;
    }
    asyncOperation->allowSceneActivation = false;
}

void InitialLoading::Update() {
    if (is_complte) return;
    // Real frame time: a loading screen never stalls because play was frozen before it.
    if (current_ammount < 100.0f) {
        current_ammount += speed * time().unscaledDeltaTime;
    } else if (asyncOperation) {
        is_complte = true;
        asyncOperation->allowSceneActivation = true;
    }
    if (loading_bar)
        if (auto* img = loading_bar->GetComponent<Image>()) img->SetFillAmount(current_ammount / 100.0f);
}

}  // namespace ft
