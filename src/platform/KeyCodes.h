#pragma once

// Keyboard key codes as the game numbers its keys: the PC keyboard's set-1 scan codes, with
// 0x80 added for the extended keys (right Ctrl, right Alt, the arrow and navigation block,
// keypad Enter and /). These are the numbers the key-state array is indexed by and that
// OnKey receives.
namespace keycode
{
constexpr int Escape = 0x01;
constexpr int Digit1 = 0x02; // 1 to 9 follow in order, then 0
constexpr int Digit0 = 0x0B;
constexpr int Minus = 0x0C;
constexpr int Equals = 0x0D;
constexpr int Backspace = 0x0E;
constexpr int Tab = 0x0F;
constexpr int Q = 0x10;
constexpr int W = 0x11;
constexpr int E = 0x12;
constexpr int R = 0x13;
constexpr int T = 0x14;
constexpr int Y = 0x15;
constexpr int U = 0x16;
constexpr int I = 0x17;
constexpr int O = 0x18;
constexpr int P = 0x19;
constexpr int LeftBracket = 0x1A;
constexpr int RightBracket = 0x1B;
constexpr int Enter = 0x1C;
constexpr int LeftControl = 0x1D;
constexpr int A = 0x1E;
constexpr int S = 0x1F;
constexpr int D = 0x20;
constexpr int F = 0x21;
constexpr int G = 0x22;
constexpr int H = 0x23;
constexpr int J = 0x24;
constexpr int K = 0x25;
constexpr int L = 0x26;
constexpr int Semicolon = 0x27;
constexpr int Apostrophe = 0x28;
constexpr int Grave = 0x29;
constexpr int LeftShift = 0x2A;
constexpr int Backslash = 0x2B;
constexpr int Z = 0x2C;
constexpr int X = 0x2D;
constexpr int C = 0x2E;
constexpr int V = 0x2F;
constexpr int B = 0x30;
constexpr int N = 0x31;
constexpr int M = 0x32;
constexpr int Comma = 0x33;
constexpr int Period = 0x34;
constexpr int Slash = 0x35;
constexpr int RightShift = 0x36;
constexpr int KeypadMultiply = 0x37;
constexpr int LeftAlt = 0x38;
constexpr int Space = 0x39;
constexpr int CapsLock = 0x3A;
constexpr int F1 = 0x3B; // F1 to F10 follow in order
constexpr int F10 = 0x44;
constexpr int NumLock = 0x45;
constexpr int ScrollLock = 0x46;
constexpr int Keypad7 = 0x47;
constexpr int Keypad8 = 0x48;
constexpr int Keypad9 = 0x49;
constexpr int KeypadMinus = 0x4A;
constexpr int Keypad4 = 0x4B;
constexpr int Keypad5 = 0x4C;
constexpr int Keypad6 = 0x4D;
constexpr int KeypadPlus = 0x4E;
constexpr int Keypad1 = 0x4F;
constexpr int Keypad2 = 0x50;
constexpr int Keypad3 = 0x51;
constexpr int Keypad0 = 0x52;
constexpr int KeypadPeriod = 0x53;
constexpr int NonUsBackslash = 0x56;
constexpr int F11 = 0x57;
constexpr int F12 = 0x58;
constexpr int F13 = 0x64;
constexpr int F14 = 0x65;
constexpr int F15 = 0x66;
constexpr int International2 = 0x70; // kana
constexpr int International1 = 0x73;
constexpr int International4 = 0x79; // convert
constexpr int International5 = 0x7B; // no convert
constexpr int International3 = 0x7D; // yen
constexpr int KeypadComma = 0x7E;
constexpr int KeypadEquals = 0x8D;
constexpr int PreviousTrack = 0x90;
constexpr int Stop = 0x95;
constexpr int NextTrack = 0x99;
constexpr int KeypadEnter = 0x9C;
constexpr int RightControl = 0x9D;
constexpr int Mute = 0xA0;
constexpr int Calculator = 0xA1;
constexpr int PlayPause = 0xA2;
constexpr int MediaStop = 0xA4;
constexpr int VolumeDown = 0xAE;
constexpr int VolumeUp = 0xB0;
constexpr int WebHome = 0xB2;
constexpr int KeypadDivide = 0xB5;
constexpr int PrintScreen = 0xB7;
constexpr int RightAlt = 0xB8;
constexpr int Pause = 0xC5;
constexpr int Home = 0xC7;
constexpr int Up = 0xC8;
constexpr int PageUp = 0xC9;
constexpr int Left = 0xCB;
constexpr int Right = 0xCD;
constexpr int End = 0xCF;
constexpr int Down = 0xD0;
constexpr int PageDown = 0xD1;
constexpr int Insert = 0xD2;
constexpr int Delete = 0xD3;
constexpr int LeftGui = 0xDB;
constexpr int RightGui = 0xDC;
constexpr int Application = 0xDD;
constexpr int Power = 0xDE;
constexpr int Sleep = 0xDF;
constexpr int WebSearch = 0xE5;
constexpr int WebBookmarks = 0xE6;
constexpr int WebRefresh = 0xE7;
constexpr int WebStop = 0xE8;
constexpr int WebForward = 0xE9;
constexpr int WebBack = 0xEA;
constexpr int Computer = 0xEB;
constexpr int Mail = 0xEC;
constexpr int MediaSelect = 0xED;

// How many codes the key-state array holds.
constexpr int Count = 256;
} // namespace keycode

namespace platform
{
// The key code of an SDL scancode, or 0 for a key the game's keyboard has no code for.
int KeyCodeFromScancode(int sdlScancode);
} // namespace platform
