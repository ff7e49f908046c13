#version 330 core
uniform sampler2D image;
in vec2 uv;
out vec4 colour;
// "blur" at 100% \ no line splice here
void main() { colour = texture(image, uv); }
