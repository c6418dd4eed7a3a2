package android.os;

/** Compile-time stand-in (see android/stubs/README.md). */
public final class Bundle {
    public Bundle() { throw new RuntimeException("Stub!"); }
}
