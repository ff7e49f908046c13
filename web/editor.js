// The page's two boxes, as CodeMirror editors: only what is in view is laid out, so that a box
// of megabytes is pasted, shown, scrolled and typed in at once. Bundled by esbuild into the page
// as QuilletBoxes. Each box's editable element carries the box's id and, as `value`, its whole
// text (with LF line breaks, as a text area gives it), so that the page's script reads and sets
// it as it would a text area's.
import {defaultKeymap, history, historyKeymap, isolateHistory} from '@codemirror/commands';
import {cpp} from '@codemirror/lang-cpp';
import {HighlightStyle, syntaxHighlighting} from '@codemirror/language';
import {Compartment, EditorState, Prec} from '@codemirror/state';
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

// A box in `parent`, its editable element `id`, labelled by `labelId` and described by
// `options.describedBy`. `options.onRun` is called for Ctrl+Enter, `options.onChange` for each
// edit; `options.cpp` highlights the text as C++; `options.readOnly` keeps it from being typed in.
function makeBox(parent, id, labelId, options = {}) {
  const editable = new Compartment();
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
        editable.of(EditorView.editable.of(!options.readOnly)),
        EditorView.contentAttributes.of({
          'id': id,
          'aria-labelledby': labelId,
          ...(options.describedBy ? {'aria-describedby': options.describedBy} : {}),
          'aria-multiline': 'true',
          'spellcheck': 'false',
          'autocorrect': 'off',
          'autocapitalize': 'off',
        }),
        // A dropped file is the page's to take as its bytes, never text to insert.
        EditorView.domEventHandlers({drop: (event) => event.dataTransfer?.files.length > 0}),
        EditorView.updateListener.of((update) => {
          if (update.docChanged) options.onChange?.();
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
        annotations: isolateHistory.of('full'),
      });
    },
    // Read-only while it shows a file's bytes.
    set readOnly(readOnly) {
      view.dispatch({effects: editable.reconfigure(EditorView.editable.of(!readOnly))});
      view.contentDOM.setAttribute('aria-readonly', String(readOnly));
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
  view.contentDOM.setAttribute('aria-readonly', String(Boolean(options.readOnly)));
  return box;
}

globalThis.QuilletBoxes = {makeBox};
