// Tic-tac-toe for two players with the mouse: click a square to put your
// mark there. Q ends.
#include <graphics.h>

// Keeps the squares in a global grid, where 0 is free and 1 or 2 is the player who marked it. A
// click becomes a row and column, and if accepted is stored, drawn and followed by the other
// player's turn. Marks stay on the screen, and only the status strip is painted over.
int board[3][3];

void draw_mark(int row, int col, int who) {
    int cx = 50 + col * 100 + 50, cy = 50 + row * 100 + 50;
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    if (who == 1) {
        setcolor(COLOR(220, 30, 30));
        line(cx - 30, cy - 30, cx + 30, cy + 30);
        line(cx + 30, cy - 30, cx - 30, cy + 30);
    } else {
        setcolor(COLOR(30, 90, 220));
        circle(cx, cy, 32);
    }
}

// Gives 0 while no line is complete, and so also for a full board that nobody won.
int winner() {
    for (int i = 0; i < 3; i++) {
        // The first test keeps three free squares, which are equal too, from counting as a line.
        if (board[i][0] && board[i][0] == board[i][1] && board[i][1] == board[i][2]) return board[i][0];
        if (board[0][i] && board[0][i] == board[1][i] && board[1][i] == board[2][i]) return board[0][i];
    }
    if (board[1][1] && ((board[0][0] == board[1][1] && board[1][1] == board[2][2]) ||
                        (board[0][2] == board[1][1] && board[1][1] == board[2][0])))
        return board[1][1];
    return 0;
}

int main() {
    initwindow(400, 420, "Tic-tac-toe");
    setbkcolor(COLOR(255, 250, 230));
    cleardevice();
    setcolor(BLACK);
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    for (int i = 1; i < 3; i++) {
        line(50 + i * 100, 50, 50 + i * 100, 350);
        line(50, 50 + i * 100, 350, 50 + i * 100);
    }
    outtextxy(50, 380, "X to play");
    int turn = 1;
    for (;;) {
        if (ismouseclick(WM_LBUTTONDOWN)) {
            int x, y;
            getmouseclick(WM_LBUTTONDOWN, x, y);
            int col = (x - 50) / 100, row = (y - 50) / 100;
            // Division drops towards zero, so x = 20 would give column 0; the tests against 50
            // rule that out. The range tests must come before board is indexed.
            if (x >= 50 && y >= 50 && col < 3 && row < 3 && !board[row][col] && !winner()) {
                board[row][col] = turn;
                draw_mark(row, col, turn);
                turn = 3 - turn;
                setfillstyle(SOLID_FILL, COLOR(255, 250, 230));
                bar(50, 375, 350, 395);
                setcolor(BLACK);
                outtextxy(50, 380, winner() ? (winner() == 1 ? "X wins!" : "O wins!") : turn == 1 ? "X to play" : "O to play");
            }
        }
        if (kbhit()) {
            int c = getch();
            if (c == 'q' || c == 'Q') break;
        }
        delay(10);
    }
    closegraph();
    return 0;
}
