/*
 * Looks up its components once at start, then plays its sound whenever a collider tagged Player
 * enters.
 */
#include "combat/powers/Arrow.h"

#include "platform/engine/Audio.h"
#include "platform/engine/Collider.h"

namespace ft {

void Arrow::Start() {
    MyAudio = GetComponent<AudioSource>();
    MyRender = GetComponent<MeshRenderer>();
}

void Arrow::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Player") && MyAudio) MyAudio->Play();
}

}  // namespace ft
