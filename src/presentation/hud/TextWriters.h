// TextWriters: types its story into the label on the same object, one character at a time.
#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace ft {

class TextWriters : public Component {
    FT_COMPONENT(TextWriters)
public:
    std::string story;

    void Start() override;
    Routine Typer(std::string text);
};

}  // namespace ft
