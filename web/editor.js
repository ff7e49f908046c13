// The page's two boxes, as CodeMirror editors: only what is in view is laid out, so that a box
// of megabytes is pasted, shown, scrolled and typed in at once. Bundled by esbuild into the page
// as QuilletBoxes. Each box's editable element carries the box's id and, as `value`, its whole
// text (with LF line breaks, as a text area gives it), so that the page's script reads and sets
// it as it would a text area's.
import {defaultKeymap, history, historyKeymap, isolateHistory} from '@codemirror/commands';
import {cpp} from '@codemirror/lang-cpp';
import {HighlightStyle, syntaxHighlighting} from '@codemirror/language';
import {Annotation, Compartment, EditorState, Prec, Text} from '@codemirror/state';
import {EditorView, highlightSpecialChars, keymap, lineNumbers} from '@codemirror/view';
import {tags} from '@lezer/highlight';

// C++ in the page's own colours (page.css), which follow its light and dark schemes.
const kCppColours = HighlightStyle.define([
  {tag: [tags.string, tags.character], color: 'var(--code-string)'},
  {tag: tags.escape, color: 'var(--code-escape)'},
  {tag: [tags.keyword, tags.modifier, tags.operatorKeyword], color: 'var(--code-keyword)'},
  {tag: [tags.typeName, tags.standard(tags.typeName)], color: 'var(--code-type)'},
  {tag: [tags.number, tags.bool], color: 'var(--code-number)'},
  {tag: [tags.comment, tags.lineComment, tags.blockComment], color: 'var(--muted)'},
  {tag: [tags.processingInstruction, tags.macroName], color: 'var(--code-directive)'},
]);

// Marks the transaction that sets the box's whole text.
const kWholeText = Annotation.define();

// The editor splits lines at CR LF, a lone CR and a lone LF alike.
const kLineBreak = /\r\n?|\n/g;

// The text between `from` and `to` of a text set as a whole, each line break the one it was set
// with: `breaks` holds them in order, the n-th ending line n.
function sliceWithBreaks(doc, breaks, from, to) {
  const first = doc.lineAt(from);
  const last = doc.lineAt(to);
  if (first.number === last.number) return doc.sliceString(from, to);
  const parts = [doc.sliceString(from, first.to)];
  for (let number = first.number + 1; number <= last.number; ++number) {
    const line = doc.line(number);
    parts.push(breaks[number - 2], number === last.number ? doc.sliceString(line.from, to)
                                                          : line.text);
  }
  return parts.join('');
}

// A pasted text longer than this, in UTF-16 code units, is made into lines in pieces this long
// (each ended at a line break), a frame apart.
const kPastePiece = 1 << 19;

// Where the piece of `text` from `from` on ends: after the first line break from `from + length`
// on, so that a CR LF stays whole; at the end of the text if none.
function pieceEnd(text, from, length) {
  for (let at = from + length; at < text.length; ++at) {
    const unit = text.charCodeAt(at);
    if (unit === 0x0a) return at + 1;
    if (unit === 0x0d) return text.charCodeAt(at + 1) === 0x0a ? at + 2 : at + 1;
  }
  return text.length;
}

function nextFrame() {
  return new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
}

// The text as the editor's lines, made a piece a frame.
async function linesInFrames(text) {
  let lines = Text.empty;
  for (let from = 0; from < text.length;) {
    const to = pieceEnd(text, from, kPastePiece);
    lines = lines.append(Text.of(text.slice(from, to).split(kLineBreak)));
    from = to;
    await nextFrame();
  }
  return lines;
}

// What was pasted, in place of the selection, as one edit.
function insert(view, text) {
  view.dispatch(view.state.replaceSelection(text), {userEvent: 'input.paste',
                                                    scrollIntoView: true});
}

// A box in `parent`, its editable element `id`, labelled by `labelId` and described by
// `options.describedBy`. `options.onRun` is called for Ctrl+Enter; `options.cpp` highlights the
// text as C++; `options.readOnly` keeps it from being changed by anything but the page, while it
// still takes the focus, a selection and the keys that move them. `options.onRefused` is called
// for each edit a read-only box refused (a key, a paste, a drop).
function makeBox(parent, id, labelId, options = {}) {
  const lock = new Compartment();
  // The text set as a whole, and its line breaks, while no edit has changed it: a selection of it
  // is copied with those breaks, where the editor would join its lines with LF.
  let whole = null;
  let breaks = [];

  const refuse = (event) => {
    event.preventDefault();
    options.onRefused?.();
    return true;
  };

  // The text pasted goes in as one edit, taken from the event itself. Reading it is the
  // browser's work; the page then makes a large one into lines a piece a frame, so that the
  // page goes on drawing, and puts it in at once.
  const paste = (event, view) => {
    if (view.state.readOnly) return refuse(event);
    const text = event.clipboardData?.getData('text/plain');
    if (!text) return false;
    event.preventDefault();
    if (text.length <= kPastePiece) {
      insert(view, text);
    } else {
      // A file taken meanwhile has made the box its own: the paste is then given up.
      linesInFrames(text).then((lines) => view.state.readOnly || insert(view, lines));
    }
    return true;
  };

  // A selection of a text set as a whole goes to the clipboard with that text's line breaks.
  const copy = (event, view) => {
    const {state} = view;
    if (whole === null || state.selection.ranges.every((range) => range.empty)) return false;
    const parts = state.selection.ranges.filter((range) => !range.empty).map(
        (range) => range.from === 0 && range.to === state.doc.length
                       ? whole
                       : sliceWithBreaks(state.doc, breaks, range.from, range.to));
    event.clipboardData.setData('text/plain', parts.join(breaks[0] ?? '\n'));
    event.preventDefault();
    if (event.type === 'cut' && !state.readOnly) {
      view.dispatch(state.replaceSelection(''), {userEvent: 'delete.cut'});
    }
    return true;
  };

  const view = new EditorView({
    parent,
    state: EditorState.create({
      extensions: [
        lineNumbers(),
        highlightSpecialChars(),
        history(),
        Prec.high(keymap.of([{key: 'Mod-Enter', run: () => (options.onRun?.(), true)}])),
        keymap.of([...defaultKeymap, ...historyKeymap]),
        options.cpp ? [cpp(), syntaxHighlighting(kCppColours)] : [],
        lock.of(EditorState.readOnly.of(Boolean(options.readOnly))),
        EditorView.contentAttributes.of({
          'id': id,
          'aria-labelledby': labelId,
          ...(options.describedBy ? {'aria-describedby': options.describedBy} : {}),
          'aria-multiline': 'true',
          // In the Tab order as any editable element is, said so for tools that look for it: the
          // box's scrolling region holds what takes the focus.
          'tabindex': '0',
          'spellcheck': 'false',
          'autocorrect': 'off',
          'autocapitalize': 'off',
        }),
        // A read-only box stays editable to the browser, so that it takes the focus, a caret and
        // the keys' selection; a phone then shows no keyboard for it.
        EditorView.contentAttributes.compute(
            [EditorState.readOnly], (state) => (state.readOnly ? {inputmode: 'none'} : {})),
        EditorView.domEventHandlers({
          beforeinput: (event, view) => (view.state.readOnly ? refuse(event) : false),
          paste,
          copy,
          cut: copy,
          // A dropped file is the page's to take as its bytes, never text to insert.
          drop: (event, view) => {
            if (event.dataTransfer?.files.length > 0) return true;
            return view.state.readOnly ? refuse(event) : false;
          },
        }),
        EditorView.updateListener.of((update) => {
          if (!update.docChanged) return;
          if (!update.transactions.some((transaction) => transaction.annotation(kWholeText))) {
            whole = null;
          }
        }),
      ],
    }),
  });
  const box = {
    get text() {
      return view.state.doc.toString();
    },
    // Sets the whole text as one edit of its own, which undo takes back alone.
    set text(text) {
      view.dispatch({
        changes: {from: 0, to: view.state.doc.length, insert: text},
        annotations: [isolateHistory.of('full'), kWholeText.of(true)],
      });
      whole = text;
      breaks = text.match(kLineBreak) ?? [];
    },
    // Read-only while it shows a file's bytes.
    set readOnly(readOnly) {
      view.dispatch({effects: lock.reconfigure(EditorState.readOnly.of(readOnly))});
    },
    focus() {
      view.focus();
    },
    view,
  };
  Object.defineProperty(view.contentDOM, 'value', {
    get: () => box.text,
    set: (text) => {
      box.text = text;
    },
  });
  return box;
}

globalThis.QuilletBoxes = {makeBox};
