// OpenGL 3.3 core entry points (Mesa and the GL dispatch library export them) and a shader
// helper. Included by this folder's sources only.
#pragma once
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

namespace ft::window {
// Compiles and links a vertex + fragment pair; 0 with `error` set on failure.
GLuint BuildProgram(const char* vs, const char* fs, std::string& error);
}  // namespace ft::window
