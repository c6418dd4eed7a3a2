package org.libsdl.app;

import android.app.Activity;
import android.os.Bundle;

/** Compile-time stand-in for SDL 2's activity (see android/stubs/README.md). */
public class SDLActivity extends Activity {
    protected String[] getLibraries() { throw new RuntimeException("Stub!"); }
    protected String[] getArguments() { throw new RuntimeException("Stub!"); }
    @Override protected void onCreate(Bundle savedInstanceState) { throw new RuntimeException("Stub!"); }
    @Override protected void onDestroy() { throw new RuntimeException("Stub!"); }
}
