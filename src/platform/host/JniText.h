// JniText: strings across the JNI boundary. The game's texts are UTF-8; Java
// strings are UTF-16. JNI's own "UTF" functions speak modified UTF-8, which
// writes a character outside the Basic Multilingual Plane (an emoji) as two
// three-byte surrogates and U+0000 as two bytes, so real UTF-8 handed to
// NewStringUTF is misread. Every string therefore goes through UTF-16:
// NewString one way and GetStringRegion the other.
//
// Malformed input never fails: a bad UTF-8 sequence or a lone surrogate
// becomes U+FFFD. Thread-safe (no state); the JNIEnv must be the calling
// thread's.
#pragma once
#include <jni.h>

#include <string>

namespace eng::jni {

std::u16string utf8ToUtf16(const std::string& utf8);
std::string utf16ToUtf8(const char16_t* s, size_t n);
inline std::string utf16ToUtf8(const std::u16string& s) { return utf16ToUtf8(s.data(), s.size()); }

// A new local reference to a Java string holding `utf8` (null only when the
// VM is out of memory, with the exception pending).
jstring toJava(JNIEnv* env, const std::string& utf8);
// The text of a Java string; a null reference reads as "".
std::string fromJava(JNIEnv* env, jstring s);

}  // namespace eng::jni
