package citybus.host;

/** The little JSON the bridge writes: quoted strings and flat objects. */
public final class Json {
    private Json() {}

    /** {@code s} as a JSON string; characters outside ASCII stay as they are. */
    public static String quote(String s) {
        StringBuilder b = new StringBuilder(s.length() + 2);
        b.append('"');
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            switch (c) {
                case '"': b.append("\\\""); break;
                case '\\': b.append("\\\\"); break;
                case '\n': b.append("\\n"); break;
                case '\r': b.append("\\r"); break;
                case '\t': b.append("\\t"); break;
                default:
                    if (c < 0x20) b.append(String.format("\\u%04x", (int) c));
                    else b.append(c);
            }
        }
        return b.append('"').toString();
    }

    /** A JSON value for a string that may be null. */
    public static String quoteOrNull(String s) {
        return s == null ? "null" : quote(s);
    }
}
