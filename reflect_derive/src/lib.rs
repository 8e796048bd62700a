//! Derive, attribute and function-like macros of the `zent_reflect` framework.
//!
//! This crate is a thin shell: each macro serialises its input into one flat
//! buffer, hands it to the C++ core in one call, and rebuilds the tokens that
//! come back. The buffer format is described in `src/bridge.hpp`.

use proc_macro::TokenStream;

// The macros, each handing its streams to the core's entry of its name;
// build.rs writes them from src/entries.def, the table the core expands too.
include!(concat!(env!("OUT_DIR"), "/entries.rs"));

mod ffi {
    /// A buffer allocated by the core; released with `zent_free`.
    #[repr(C)]
    pub struct ZentBuffer {
        pub data: *mut u8,
        pub len: usize,
    }

    pub type Entry = unsafe extern "C" fn(input: *const u8, len: usize) -> ZentBuffer;

    include!(concat!(env!("OUT_DIR"), "/entry_symbols.rs"));

    extern "C" {
        pub fn zent_free(data: *mut u8);
    }
}

mod bridge {
    use super::ffi;
    use proc_macro::{
        Delimiter, Group, Ident, Literal, Punct, Spacing, Span, TokenStream, TokenTree,
    };
    use std::io::Write;
    use std::str::FromStr;

    // The record tags, written by build.rs from src/records.def.
    include!(concat!(env!("OUT_DIR"), "/record_tags.rs"));

    const LOCATED: u32 = 0x8000_0000;

    /// Runs one macro: all its input streams go over in one call.
    pub fn expand<const N: usize>(entry: ffi::Entry, inputs: [TokenStream; N]) -> TokenStream {
        let mut encoder = Encoder {
            buf: Vec::with_capacity(4096),
            spans: Vec::with_capacity(256),
            dollar_idents: Vec::new(),
            kept_groups: Vec::new(),
        };
        for input in inputs {
            encoder.trees(input);
            encoder.buf.push(END);
        }
        encoder.kept_groups.sort_unstable_by_key(|(id, _)| *id);
        // SAFETY: the core reads exactly `len` bytes and returns a buffer that
        // it owns until `zent_free`.
        let output = Output(unsafe { entry(encoder.buf.as_ptr(), encoder.buf.len()) });
        drop(encoder.buf);
        let bytes = output.bytes();
        match bytes.split_first() {
            Some((&RESULT_TOKENS, rest)) => {
                let mut decoder = Decoder {
                    buf: rest,
                    pos: 0,
                    spans: &encoder.spans,
                    dollar_idents: &encoder.dollar_idents,
                    kept_groups: &encoder.kept_groups,
                };
                let (stream, tag) = decoder.trees();
                if tag != END {
                    internal_error("unbalanced group in the expansion");
                }
                stream
            }
            Some((&RESULT_PANIC, rest)) => {
                let mut decoder = Decoder {
                    buf: rest,
                    pos: 0,
                    spans: &encoder.spans,
                    dollar_idents: &encoder.dollar_idents,
                    kept_groups: &encoder.kept_groups,
                };
                let message = decoder.text().to_owned();
                drop(output);
                panic!("{}", message);
            }
            _ => internal_error("the expansion could not be allocated"),
        }
    }

    struct Output(ffi::ZentBuffer);

    impl Output {
        fn bytes(&self) -> &[u8] {
            if self.0.data.is_null() {
                return &[];
            }
            // SAFETY: the core hands out `len` initialised bytes at `data`.
            unsafe { std::slice::from_raw_parts(self.0.data, self.0.len) }
        }
    }

    impl Drop for Output {
        fn drop(&mut self) {
            // SAFETY: the buffer came from the core and is released once.
            unsafe { ffi::zent_free(self.0.data) }
        }
    }

    fn internal_error(what: &str) -> ! {
        panic!("internal error: {}", what)
    }

    /// Flattens token trees into records; every span goes into `spans` and
    /// crosses as its index.
    struct Encoder {
        buf: Vec<u8>,
        spans: Vec<Span>,
        /// Input identifiers such as `$crate` (from a `macro_rules!`
        /// expansion) that `Ident::new` cannot make again; the expansion
        /// gets the original back.
        dollar_idents: Vec<(u32, Ident)>,
        /// Input groups that hold an invisible group, by the span id of the
        /// whole group: the compiler respects the invisible groups of the
        /// input but not those the shell builds, so a group the expansion
        /// copied unchanged goes back as the compiler's own.
        kept_groups: Vec<(u32, Group)>,
    }

    impl Encoder {
        fn span(&mut self, span: Span) -> u32 {
            let id = self.spans.len() as u32;
            self.spans.push(span);
            id
        }

        fn u32(&mut self, v: u32) {
            self.buf.extend_from_slice(&v.to_ne_bytes());
        }

        /// Writes `Display` text with its length in front, without a
        /// temporary string.
        fn text(&mut self, value: &dyn std::fmt::Display) {
            let at = self.buf.len();
            self.u32(0);
            write!(self.buf, "{}", value).expect("writing to a Vec cannot fail");
            let len = (self.buf.len() - at - 4) as u32;
            self.buf[at..at + 4].copy_from_slice(&len.to_ne_bytes());
        }

        /// Returns whether the stream holds an invisible group.
        fn trees(&mut self, stream: TokenStream) -> bool {
            let mut invisible = false;
            for tree in stream {
                match tree {
                    TokenTree::Ident(ident) => {
                        self.buf.push(IDENT);
                        let id = self.span(ident.span());
                        self.u32(id);
                        let text_at = self.buf.len() + 4;
                        self.text(&ident);
                        if self.buf.get(text_at) == Some(&b'$') {
                            self.dollar_idents.push((id, ident));
                        }
                    }
                    TokenTree::Punct(punct) => {
                        let id = self.span(punct.span());
                        self.buf.push(PUNCT);
                        self.buf.push(punct.as_char() as u8);
                        self.buf
                            .push(matches!(punct.spacing(), Spacing::Joint) as u8);
                        self.u32(id);
                    }
                    TokenTree::Literal(literal) => {
                        self.buf.push(LITERAL);
                        let id = self.span(literal.span());
                        self.u32(id);
                        self.text(&literal);
                    }
                    TokenTree::Group(group) => {
                        let whole = self.span(group.span());
                        let open = self.span(group.span_open());
                        self.buf.push(OPEN);
                        self.buf.push(match group.delimiter() {
                            Delimiter::Parenthesis => 0,
                            Delimiter::Brace => 1,
                            Delimiter::Bracket => 2,
                            Delimiter::None => 3,
                        });
                        self.u32(whole);
                        self.u32(open);
                        let holds = self.trees(group.stream());
                        let close = self.span(group.span_close());
                        self.buf.push(CLOSE);
                        self.u32(close);
                        invisible |= holds || matches!(group.delimiter(), Delimiter::None);
                        if holds {
                            self.kept_groups.push((whole, group));
                        }
                    }
                }
            }
            invisible
        }
    }

    /// Rebuilds token trees from the core's records.
    struct Decoder<'a> {
        buf: &'a [u8],
        pos: usize,
        spans: &'a [Span],
        dollar_idents: &'a [(u32, Ident)],
        kept_groups: &'a [(u32, Group)],
    }

    impl<'a> Decoder<'a> {
        fn u8(&mut self) -> u8 {
            let Some(&b) = self.buf.get(self.pos) else {
                internal_error("truncated expansion")
            };
            self.pos += 1;
            b
        }

        fn u32(&mut self) -> u32 {
            let Some(bytes) = self.buf.get(self.pos..self.pos + 4) else {
                internal_error("truncated expansion")
            };
            self.pos += 4;
            u32::from_ne_bytes(bytes.try_into().unwrap())
        }

        fn text(&mut self) -> &'a str {
            let len = self.u32() as usize;
            let Some(bytes) = self.buf.get(self.pos..self.pos + len) else {
                internal_error("truncated expansion")
            };
            self.pos += len;
            match std::str::from_utf8(bytes) {
                Ok(text) => text,
                Err(_) => internal_error("expansion text is not UTF-8"),
            }
        }

        fn peek_u32(&self) -> u32 {
            match self.buf.get(self.pos..self.pos + 4) {
                Some(bytes) => u32::from_ne_bytes(bytes.try_into().unwrap()),
                None => internal_error("truncated expansion"),
            }
        }

        /// The input identifier the expansion copied: the one with the same
        /// span handle, else (the core gave it another span) the first one.
        /// The handles were numbered in input order, so the list is sorted by
        /// them and a lookup costs no scan of it.
        fn dollar_ident(&self, bits: u32, span: Span) -> Ident {
            if bits != 0 && bits & LOCATED == 0 {
                if let Ok(i) = self.dollar_idents.binary_search_by_key(&(bits - 1), |(id, _)| *id) {
                    return self.dollar_idents[i].1.clone();
                }
            }
            match self.dollar_idents.first() {
                Some((_, ident)) => {
                    let mut ident = ident.clone();
                    ident.set_span(span);
                    ident
                }
                None => internal_error("`$` identifier that is not in the input"),
            }
        }

        fn span(&mut self) -> Span {
            let bits = self.u32();
            if bits == 0 {
                return Span::call_site();
            }
            let id = ((bits & !LOCATED) - 1) as usize;
            let Some(&span) = self.spans.get(id) else {
                internal_error("span handle out of range")
            };
            if bits & LOCATED != 0 {
                Span::call_site().located_at(span)
            } else {
                span
            }
        }

        /// Token trees up to the Close or End record that ends this level;
        /// returns that record's tag.
        fn trees(&mut self) -> (TokenStream, u8) {
            let mut stream = TokenStream::new();
            let mut trees: Vec<TokenTree> = Vec::new();
            loop {
                let tag = self.u8();
                match tag {
                    IDENT => {
                        let bits = self.peek_u32();
                        let span = self.span();
                        let text = self.text();
                        let ident = if text.starts_with('$') {
                            self.dollar_ident(bits, span)
                        } else {
                            ident(text, span)
                        };
                        trees.push(TokenTree::Ident(ident));
                    }
                    PUNCT => {
                        let c = self.u8() as char;
                        let spacing = if self.u8() != 0 {
                            Spacing::Joint
                        } else {
                            Spacing::Alone
                        };
                        let mut punct = Punct::new(c, spacing);
                        punct.set_span(self.span());
                        trees.push(TokenTree::Punct(punct));
                    }
                    LITERAL => {
                        let span = self.span();
                        let text = self.text();
                        match Literal::from_str(text) {
                            Ok(mut literal) => {
                                literal.set_span(span);
                                trees.push(TokenTree::Literal(literal));
                            }
                            // Not one literal token (a negative number, say):
                            // lexed as source instead.
                            Err(_) => {
                                stream.extend(trees.drain(..));
                                stream.extend([respanned(parse(text), span)]);
                            }
                        }
                    }
                    OPEN => {
                        let delimiter = match self.u8() {
                            0 => Delimiter::Parenthesis,
                            1 => Delimiter::Brace,
                            2 => Delimiter::Bracket,
                            _ => Delimiter::None,
                        };
                        let span = self.span();
                        // The compiler sets a group's span as a whole; the
                        // delimiters' own spans follow from it.
                        let _open_span = self.u32();
                        let (inner, end) = self.trees();
                        if end != CLOSE {
                            internal_error("unbalanced group in the expansion");
                        }
                        let _close_span = self.u32();
                        let mut group = Group::new(delimiter, inner);
                        group.set_span(span);
                        trees.push(TokenTree::Group(group));
                    }
                    TEXT => {
                        let text = self.text();
                        stream.extend(trees.drain(..));
                        stream.extend([parse(text)]);
                    }
                    GROUP => {
                        let bits = self.u32();
                        let id = bits.wrapping_sub(1);
                        let Ok(at) = self.kept_groups.binary_search_by_key(&id, |(id, _)| *id) else {
                            internal_error("a group that is not in the input")
                        };
                        trees.push(TokenTree::Group(self.kept_groups[at].1.clone()));
                    }
                    CLOSE | END => {
                        stream.extend(trees);
                        return (stream, tag);
                    }
                    _ => internal_error("unknown record in the expansion"),
                }
            }
        }
    }

    fn ident(text: &str, span: Span) -> Ident {
        match text.strip_prefix("r#") {
            // These can never be raw; the plain identifier means the same.
            Some(name @ ("self" | "Self" | "super" | "crate" | "_")) => Ident::new(name, span),
            Some(name) => Ident::new_raw(name, span),
            None => Ident::new(text, span),
        }
    }

    fn parse(text: &str) -> TokenStream {
        match TokenStream::from_str(text) {
            Ok(stream) => stream,
            Err(_) => internal_error("expansion text does not lex"),
        }
    }

    fn respanned(stream: TokenStream, span: Span) -> TokenStream {
        stream
            .into_iter()
            .map(|mut tree| {
                tree.set_span(span);
                tree
            })
            .collect()
    }
}
