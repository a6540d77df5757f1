"""Random pages and addresses, for the comparison of the links that we find with those of a real browser: the same
ones for the same seed.
"""

import random

_TAGS = """a a a a a a b i u font nobr em strong code span small p p p div ul ol li li dl dt dd h1 h2 h3 pre blockquote center
    table table tr td td th tbody thead tfoot caption colgroup col form button select option optgroup input textarea title
    object applet marquee svg math mi mo mtext annotation-xml foreignObject desc mglyph ruby rb rt rp rtc template noscript
    style script iframe noframes noembed xmp listing area map img image br hr wbr body html head frameset frame base meta link
    article section summary details dialog label fieldset legend x-y sarcasm plaintext embed param source track address main
    search menu nobr keygen address""".split()
# Tags that end a page early are rare.
_RARE = {"plaintext", "frameset", "base", "template", "noscript", "style", "script", "iframe", "noframes", "xmp", "title",
         "textarea", "noembed"}
_TEXTS = ["x", "y z", " ", "\n", "  \n ", "&amp;", "&lt", "&notit;", "&#x41;", "&#128;", "&#0;", "\0", "é", "天", "&hellip;",
          "<", "</", "</ x>", "<!-- c -->", "<!-->", "<!--->", "<!-- a --!>", "<?p?>", "<![CDATA[q]]>", "\f", "\r", "\r\n", "]]>",
          "<!doctype html>", "<!x>", "&", "&#", "&#x;", "w", "q", "1 2"]
_DOCTYPES = ["", "", "<!doctype html>", "<!doctype html>", "<!DOCTYPE NETSCAPE-Bookmark-file-1>",
             '<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">',
             '<!DOCTYPE html PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN" "http://www.w3.org/TR/html4/loose.dtd">',
             "<!doctype html system 'about:legacy-compat'>", "<!doctype html public>", "<!doctype>"]
_ATTRIBUTES = ["add_date=12", 'LAST_MODIFIED="34"', "Add_Date", "x=1", "type=hidden", "size=2", "color", "class='q'", "/",
               "encoding=text/html", "href", "href=again", '"', "=", "shadowrootmode=open"]

ADDRESSES = """http://example.org https://example.org/a/b?c=d#e //host/x /path ?query #top x/y ../up ./. . .. https:relative http:/one
    http:///three http:\\\\back\\slash HTTP://UPPER.Case/Path mailto:a@b.c mailto:Some%20one@x?subject=a%20b javascript:void(0)
    javascript:alert('a b') data:text/html,<b>x</b> about:blank tel:+1-2 urn:isbn:123 news:comp.x ftp://u:p@h:21/x ftp://h:2121
    http://h:80/ https://h:443 http://h:8080 http://h:99999 http://h:x http://[::1]/ http://[1:2::3:4]:80/ http://[::1.2.3.4]
    http://[1:2:3:4:5:6:7::] http://[x] http://1.2.3 http://0x7f.1 http://256.256.256.256 http://1.2.3.4.5 http://09.1
    http://192.168.0.1. http://4294967295 http://4294967296 http://bücher.example/ http://xn--bcher-kva.example http://例え.テスト
    http://EXAMPLE.ORG. http://a..b http://-a-.b http://a_b.c http://a%41.b http://a%zz.b http://a<b http://a%00b http://ß.de
    http://faß.example http://a‍b.c http://xn--a http://xn--zca.xn--zca http://☃.net/ http://１２３.４ http://%e4%bd%a0 http://ex^ample
    http://user@host http://user:pass@host http://@host http://:@host http://a:b:c@host http://a@b@c http://user@/x http://:80
    http:// https:/// file:///etc/passwd file:/etc file:etc file://host/x file://localhost/y file:///C:/x file:///C|/x/.. file:C:/..
    http://h/a/../b http://h/a/./b http://h/a/%2e%2E/b http://h/.%2e http://h/a//b http://h/a\\b http://h/ä/ö?ü=ß#é http://h/a|b^c`d{e}
    http://h/%41%zz%2 http://h/?a'b"c<d>e`f http://h/#a'b"c<d>e`f http://h/;a=b http://h/?x#y#z?w foo:bar foo:/a/../b foo://h/ä?ö#ü
    foo://h:80/ foo://H%41/ foo:///x foo:// foo:/ foo://u@h foo://[::1]/ foo://a<b foo:a?b#c foo:x#  web+x:y 1http://x -x:y x: :x
    http://h/\tt http://h/\na http://h/a\tb ht\ntp://h java\tscript:x blob:https://h/1 view-source:http://x ws://h:80/x
    wss://h:443/?é http://h?q http://h#f http://h:/ http://h:080/ http://h/. http://h/.. foo:/. foo:/..//x foo:/.//x sms:1 about:config
    resource://gre/x moz-extension://id/x http://h/~a http://h/a%20b http://h/a+b?c+d http://h/\u00a0 http://h/a\u2028b http://h/\ufffd
    http://h/😀?😀#😀 \u00a0http://h http://h\u3002x http://ﬀ.x http://a\u00adb.c http://h\u200b.x http://\u0660.x
    place:type=6 feed:http://x/ irc://h/#c callto:x skype:a?call magnet:?xt=urn:btih:1 steam://run/1 ed2k://|file|x| nntp://h/x""".split(" ")
ADDRESSES = [part for address in ADDRESSES if (part := address.strip(" \n"))] + [
    "", " ", "  http://h/ x ", "\x01http://h\x1f", "http://h/a b", "foo:a b", "foo:a  #x", "foo:a ?x", "mailto:a b", "data:text/plain, x ",
    "http://a b/", "http://h/ #x y", "javascript: x ", "http://h\u00a0x/", "http://h:8 0/", "\u3000http://x", "#a b", "# ", "#\u00e9"]


def page(seed):
    """Returns a page of tags in any order."""
    dice = random.Random(seed)
    parts = [dice.choice(_DOCTYPES)]
    some = dice.sample(_TAGS, dice.randint(2, 9)) + ["a"]
    for _ in range(dice.randint(1, 40)):
        kind = dice.random()
        tag = dice.choice(some if dice.random() < 0.7 else _TAGS)
        if tag in _RARE and dice.random() < 0.7:
            tag = "a"
        if kind < 0.45:
            parts.append(_start(dice, tag))
        elif kind < 0.7:
            parts.append(f"</{tag}>")
        else:
            parts.append(dice.choice(_TEXTS))
    # Browsers replace a null character after a "<" without a tag name by another character than elsewhere.
    # The pages do not contain that case.
    return "".join(parts).replace("<\0", "<")


def _start(dice, tag):
    attributes = []
    if tag in ("a", "area") and dice.random() < 0.9 or dice.random() < 0.05:
        attributes.append(f"href={dice.randint(1, 99)}")
    while dice.random() < 0.2:
        attributes.append(dice.choice(_ATTRIBUTES))
    if tag == "meta":
        attributes = []
    return f"<{tag} {' '.join(attributes)}{dice.choice(['>', '>', '>', '>', '/>'])}"


def addresses(seed, count):
    """Returns addresses, most of them damaged or combined from two."""
    dice = random.Random(seed)
    made = []
    for _ in range(count):
        address = dice.choice(ADDRESSES)
        for _ in range(dice.choice((0, 1, 1, 2, 4))):
            at = dice.randint(0, len(address))
            what = dice.random()
            if what < 0.4:
                address = address[:at] + dice.choice("/\\:?#@[]. %<>\"'`{}|^&=+;,!$()*~_-aA0xé天ß\u200d\t\n\x01\x7f") + address[at:]
            elif what < 0.7:
                address = address[:at] + address[at + 1:]
            elif what < 0.85:
                address = address[:at] + dice.choice(ADDRESSES)[-dice.randint(1, 8):]
            else:
                address = address[:at] + dice.choice(("%2e", "%41", "%", "..", "//", "xn--", "0x", ":80", "@", "[::1]")) + address[at:]
        made.append(address)
    return made


def page_of_addresses(given, base=None):
    """Returns a page with a link for each address."""
    def quoted(text):
        return text.replace("&", "&amp;").replace('"', "&quot;")
    head = "" if base is None else f'<base href="{quoted(base)}">'
    return "<!doctype html>" + head + "".join(f'<a href="{quoted(address)}">x</a>' for address in given)
