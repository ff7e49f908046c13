;;; eglot.el --- quillet-lsp driven by Emacs' eglot, in batch  -*- lexical-binding: t -*-
;; Opens $QUILLET_FILE in c++-mode with quillet-lsp ($QUILLET_LSP) as its server, runs "text to
;; literal" on the line after "kValue[] =" as `M-x eglot-code-actions' applies it, pastes
;; $QUILLET_PASTED after "kPasted[] = " with quillet.insertLiteral, saves and ends with status 0;
;; any failure ends it with status 1.
(package-initialize)
(require 'eglot)
(setq eglot-confirm-server-initiated-edits nil)

(defun quillet-wait (done what)
  "Waits for DONE to give non-nil, or fails saying WHAT did not happen."
  (let ((tries 500))
    (while (and (not (funcall done)) (> tries 0))
      (accept-process-output nil 0.01)
      (setq tries (1- tries)))
    (unless (funcall done)
      (error "%s did not happen" what))))

(defun quillet-range (start end)
  (list :start (eglot--pos-to-lsp-position start) :end (eglot--pos-to-lsp-position end)))

(condition-case problem
    (progn
      (add-to-list 'eglot-server-programs `(c++-mode . (,(getenv "QUILLET_LSP"))))
      (find-file (getenv "QUILLET_FILE"))
      (c++-mode)
      (apply #'eglot (eglot--guess-contact))
      (quillet-wait #'eglot-current-server "the server's start")
      (let ((server (eglot-current-server)))
        ;; Text to literal on the line after kValue's.
        (goto-char (point-min))
        (search-forward "kValue[] =")
        (forward-line 1)
        (let* ((range (quillet-range (line-beginning-position) (line-end-position)))
               (actions (jsonrpc-request server :textDocument/codeAction
                                         (list :textDocument (eglot--TextDocumentIdentifier)
                                               :range range
                                               :context (list :diagnostics []))))
               (action (seq-find (lambda (action)
                                   (equal (plist-get action :title) "Quillet: text to literal"))
                                 actions)))
          (unless action
            (error "no action \"Quillet: text to literal\" among %S" actions))
          (eglot--apply-workspace-edit (plist-get action :edit)))
        ;; The paste command, after kPasted's =.
        (goto-char (point-min))
        (search-forward "kPasted[] = ")
        (let ((tick (buffer-modified-tick)))
          (eglot-execute-command server 'quillet.insertLiteral
                                 (vector (list :uri (eglot--path-to-uri (buffer-file-name))
                                               :range (quillet-range (point) (point))
                                               :text (getenv "QUILLET_PASTED"))))
          (quillet-wait (lambda () (/= tick (buffer-modified-tick))) "the paste's edit")))
      (save-buffer)
      (kill-emacs 0))
  (error
   (message "eglot: %s" (error-message-string problem))
   (kill-emacs 1)))
